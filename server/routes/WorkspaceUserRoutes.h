#pragma once

#include "http/ServerContext.h"
#include "store/UserQueries.h"
#include "store/WorkspaceQueries.h"
#include "store/WorkspaceUserQueries.h"

#include <httplib.h>

#include <QStringList>

// The users of a workspace: invitations, their role and branches, and their
// activation in the workspace.
class WorkspaceUserRoutes {
public:
    explicit WorkspaceUserRoutes(ServerContext &context)
        : m_context(context)
        , m_workspaces(context.database)
        , m_users(context.database)
        , m_members(context.database) {}

    void install(httplib::Server &server);

private:
    void list(const httplib::Request &request, httplib::Response &response);
    void invite(const httplib::Request &request, httplib::Response &response);
    void updateAccess(const httplib::Request &request, httplib::Response &response);
    void setActive(const httplib::Request &request, httplib::Response &response);

    // Refuses a role that does not exist or branches of another workspace.
    void checkAccess(const std::string &workspaceId, const std::string &roleId,
                     const QStringList &branchIds) const;

    ServerContext &m_context;
    WorkspaceQueries m_workspaces;
    UserQueries m_users;
    WorkspaceUserQueries m_members;
};
