#pragma once

// Plain HTTP requests to the server, for what the console's modules would
// never send: missing or forged tokens, hostile bodies, raw answers.

#include "ServerProcess.h"

#include <httplib.h>

#include <optional>
#include <string>

class RawClient {
public:
    explicit RawClient(const ServerProcess &server)
        : m_client(server.host().toStdString(), server.port()) {
        m_client.set_read_timeout(120, 0);
        m_client.set_write_timeout(120, 0);
    }

    httplib::Client &http() { return m_client; }

    // POST /auth/login; the unverified token, or none.
    std::optional<std::string> login(const std::string &phone);
    // POST /otp/send for a demo phone (national form); the HTTP status.
    int sendCode(const std::string &phone);
    // POST /otp/verify; the answer's "code" (not the HTTP status).
    int verifyCode(const std::string &phone, const std::string &code);
    // A verified session of the phone's user.
    std::string session(const std::string &phone);

    static httplib::Headers bearer(const std::string &token) { return {{"Authorization", token}}; }

private:
    static std::string otpPath(const char *action, const std::string &phone);
    httplib::Client m_client;
};
