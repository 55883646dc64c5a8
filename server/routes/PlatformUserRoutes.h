#pragma once

#include "http/ServerContext.h"
#include "sessions/Authenticator.h"
#include "store/PlatformUserQueries.h"
#include "store/UserQueries.h"
#include "store/WorkspaceQueries.h"

#include <httplib.h>

// The platform's own staff. A user creates, changes and switches only users
// of a type it has authority on: a type ranked strictly below its own. A super
// administrator also creates other super administrators, but no one changes
// or switches a super administrator.
class PlatformUserRoutes {
public:
    explicit PlatformUserRoutes(ServerContext &context)
        : m_context(context)
        , m_users(context.database)
        , m_platformUsers(context.database)
        , m_workspaces(context.database)
        , m_auth(context.sessions, context.database) {}

    void install(httplib::Server &server);

private:
    void list(const httplib::Request &request, httplib::Response &response);
    void create(const httplib::Request &request, httplib::Response &response);
    void update(const httplib::Request &request, httplib::Response &response);
    void changeStatus(const httplib::Request &request, httplib::Response &response);
    void responsibilities(const httplib::Request &request, httplib::Response &response);

    // What a create or change request says: who asks, the body, the user's
    // phone number and the type the user is to have (refused when unknown).
    struct UserRequest {
        std::string callerId;
        nlohmann::json body;
        std::string phone;
        UserTypeModel type;
    };
    UserRequest readUserRequest(const httplib::Request &request) const;

    enum class Change { create, edit };
    // Refuses unless the caller's type outranks `type`, or the caller is a
    // super administrator creating a user.
    void requireAuthority(const std::string &callerId, const UserTypeModel &type,
                          Change change = Change::edit) const;
    // Replaces the user's workspaces and branches with those of the body.
    void writeDuties(const std::string &userId, const nlohmann::json &body);

    ServerContext &m_context;
    UserQueries m_users;
    PlatformUserQueries m_platformUsers;
    WorkspaceQueries m_workspaces;
    Authenticator m_auth;
};
