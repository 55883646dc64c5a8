#pragma once

#include "http/ServerContext.h"
#include "store/CatalogQueries.h"
#include "store/PriceListQueries.h"
#include "store/WorkspaceQueries.h"

#include <httplib.h>

// Price lists of workspaces and the prices of tests in them.
class PriceListRoutes {
public:
    explicit PriceListRoutes(ServerContext &context)
        : m_context(context)
        , m_catalog(context.database)
        , m_lists(context.database)
        , m_workspaces(context.database) {}

    void install(httplib::Server &server);

private:
    void listOfWorkspace(const httplib::Request &request, httplib::Response &response);
    void one(const httplib::Request &request, httplib::Response &response);
    void create(const httplib::Request &request, httplib::Response &response);
    void update(const httplib::Request &request, httplib::Response &response);
    void prices(const httplib::Request &request, httplib::Response &response);
    void searchPrices(const httplib::Request &request, httplib::Response &response);
    void addPrice(const httplib::Request &request, httplib::Response &response);
    void updatePrice(const httplib::Request &request, httplib::Response &response);

    // Writes a price list's fields and branches (inside a transaction).
    void save(const std::string &id, const PriceListModel &list, bool creating);
    // Writes one test price from its request body; `creating` refuses a test
    // that the list already prices, otherwise an unpriced test is refused.
    TestPricingDataModel savePrice(const nlohmann::json &body, bool creating);

    ServerContext &m_context;
    CatalogQueries m_catalog;
    PriceListQueries m_lists;
    WorkspaceQueries m_workspaces;
};
