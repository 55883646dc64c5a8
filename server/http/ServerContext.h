#pragma once

#include "sessions/OtpService.h"
#include "sessions/SessionStore.h"
#include "store/Database.h"

#include <filesystem>
#include <functional>
#include <string>

// What the route groups share.
struct ServerContext {
    Database &database;
    SessionStore &sessions;
    OtpService &otp;
    // The id the asset service expects in "appId" and sign-in in "PackageID".
    std::string appId;
    std::filesystem::path filesDir;
    // "http://HOST:PORT", known once the socket is bound.
    std::string publicUrl;
    // Writes one line to the server's log.
    std::function<void(const std::string &)> log;
    // Random codes are written to the log so that a developer can sign in.
    bool logCodes = false;
};
