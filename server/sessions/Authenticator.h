#pragma once

#include "sessions/SessionStore.h"
#include "store/UserQueries.h"

#include <httplib.h>

#include <optional>
#include <string>

// Who sends a request: the user of the verified session token in its
// "Authorization" header (sent bare, or after "Bearer "), as long as that
// user is still switched on.
class Authenticator {
public:
    Authenticator(SessionStore &sessions, Database &database)
        : m_sessions(sessions)
        , m_users(database) {}

    std::optional<std::string> userOf(const httplib::Request &request) const;
    // The user, or a 401 failure.
    std::string require(const httplib::Request &request) const;
    // Paths that need a session: the platform API and the workbooks.
    static bool guards(const std::string &path);

private:
    SessionStore &m_sessions;
    UserQueries m_users;
};
