#pragma once

#include <chrono>
#include <optional>
#include <string>

// The command line:
// txp-server [--host 127.0.0.1] [--port 8080] [--db FILE] [--files-dir DIR]
//            [--demo] [--otp-code DIGITS] [--app-id ID] [--session-seconds N]
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "txp-server.sqlite";
    std::string filesDir = "txp-server-files";
    bool demo = false;
    std::optional<std::string> otpCode;
    std::string appId;
    // How long a verified session lasts.
    std::chrono::seconds sessionValidity = std::chrono::hours(12);
    int threads = 8;
    // --help or --version: print and exit without serving.
    bool showHelp = false;
    bool showVersion = false;

    // Throws std::invalid_argument with a message for the user.
    static ServerOptions parse(int argc, char **argv);
    static const char *usage();
    // The full help text of --help: the usage line and every option.
    static std::string help();
    // "txp-server VERSION", the first line of --version.
    static std::string version();
};
