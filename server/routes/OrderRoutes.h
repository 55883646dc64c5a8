/*
 * Answers requests for a workspace's orders, as JSON pages or as a workbook. The workspace queries
 * check the id, the order queries fetch the rows, and the context supplies the directory for
 * temporary workbook files.
 */
#pragma once

#include "http/ServerContext.h"
#include "store/OrderQueries.h"
#include "store/WorkspaceQueries.h"

#include <httplib.h>

// The orders of a workspace, page by page, and their workbook export.
class OrderRoutes {
public:
    explicit OrderRoutes(ServerContext &context)
        : m_context(context)
        , m_workspaces(context.database)
        , m_orders(context.database) {}

    void install(httplib::Server &server);

    static constexpr int kPageSize = 20;

private:
    void list(const httplib::Request &request, httplib::Response &response);
    void exportWorkbook(const httplib::Request &request, httplib::Response &response);

    ServerContext &m_context;
    WorkspaceQueries m_workspaces;
    OrderQueries m_orders;
};
