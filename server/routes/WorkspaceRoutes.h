/*
 * Declares the handlers for workspaces, branches and roles, which install() ties to their routes
 * and which share one store object and one authenticator, both built from the server context.
 */
#pragma once

#include "http/ServerContext.h"
#include "sessions/Authenticator.h"
#include "store/WorkspaceQueries.h"

#include <httplib.h>

// Workspaces, their branches and the platform's roles.
class WorkspaceRoutes {
public:
    explicit WorkspaceRoutes(ServerContext &context)
        : m_context(context)
        , m_workspaces(context.database)
        , m_auth(context.sessions, context.database) {}

    // Registers handlers that point back to this object, so it must outlive the server's use of
    // them.
    void install(httplib::Server &server);

private:
    void list(const httplib::Request &request, httplib::Response &response);
    void details(const httplib::Request &request, httplib::Response &response);
    void search(const httplib::Request &request, httplib::Response &response);
    void create(const httplib::Request &request, httplib::Response &response);
    void update(const httplib::Request &request, httplib::Response &response);
    // Serves two routes; `column` is "verified" for one and "active" for the other.
    void setSwitch(const httplib::Request &request, httplib::Response &response, const char *column);
    void branches(const httplib::Request &request, httplib::Response &response);
    void allBranches(const httplib::Request &request, httplib::Response &response);
    void createBranch(const httplib::Request &request, httplib::Response &response);
    void updateBranch(const httplib::Request &request, httplib::Response &response);
    void roles(const httplib::Request &request, httplib::Response &response);

    // Held by reference, so the context must outlive this object.
    ServerContext &m_context;
    WorkspaceQueries m_workspaces;
    Authenticator m_auth;
};
