/*
 * Resolves a request's session token to a user id in two lookups, the session store and then the
 * user's switched-on state, and ends in no user as soon as either fails.
 */
#include "sessions/Authenticator.h"

#include "http/HttpFailure.h"

std::optional<std::string> Authenticator::userOf(const httplib::Request &request) const {
    std::string token = request.get_header_value("Authorization");
    if (token.rfind("Bearer ", 0) == 0)
        token.erase(0, 7);
    if (token.empty())
        return std::nullopt;
    auto user = m_sessions.userOf(token);
    if (!user)
        return std::nullopt;
    // Switching a user off closes the sessions it has open.
    if (!m_users.isSwitchedOn(*user))
        return std::nullopt;
    return user;
}

std::string Authenticator::require(const httplib::Request &request) const {
    if (auto user = userOf(request))
        return *user;
    throw HttpFailure::unauthorized();
}

bool Authenticator::guards(const std::string &path) {
    // Matches whole path segments: "/api" and "/api/x" are guarded, while "/apix" is not.
    return path == "/api" || path.rfind("/api/", 0) == 0 || path == "/excel" || path.rfind("/excel/", 0) == 0;
}
