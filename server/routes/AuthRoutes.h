#pragma once

#include "http/ServerContext.h"
#include "sessions/Authenticator.h"
#include "store/UserQueries.h"

#include <httplib.h>

// Sign-in by phone number, one-time codes, and completing one's own profile.
class AuthRoutes {
public:
    explicit AuthRoutes(ServerContext &context)
        : m_context(context)
        , m_users(context.database)
        , m_auth(context.sessions, context.database) {}

    void install(httplib::Server &server);

private:
    void login(const httplib::Request &request, httplib::Response &response);
    void sendCode(const httplib::Request &request, httplib::Response &response);
    void verifyCode(const httplib::Request &request, httplib::Response &response);
    void completeProfile(const httplib::Request &request, httplib::Response &response);
    // The account of an asset-service request's phone and country code.
    std::string accountOf(const httplib::Request &request) const;
    void requireAppId(const httplib::Request &request, const char *header) const;

    ServerContext &m_context;
    UserQueries m_users;
    Authenticator m_auth;
};
