/*
 * Turns the command line into a ServerOptions value and supplies the texts for usage, help and
 * version. parse() starts from the defaults and overwrites them option by option from left to
 * right, so the last of two equal options wins. Anything it can't accept is thrown as
 * std::invalid_argument with a message fit to show; nothing is printed or started here.
 */
#include "http/ServerOptions.h"

#include <charconv>
#include <stdexcept>

namespace {
// The whole text must be a number within low and high, both included. For --threads, "8" passes,
// while "8x", "0" and "65" are refused with a message that names the range.
long number(const std::string &text, const std::string &option, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument(option + " takes a number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return value;
}
} // namespace

const char *ServerOptions::usage() {
    return "usage: txp-server [--host 127.0.0.1] [--port 8080] [--db FILE] [--files-dir DIR] [--demo]\n"
           "                  [--otp-code DIGITS] [--app-id ID] [--session-seconds N] [--threads N]\n";
}

// The defaults are written out as text here and don't follow the values parse() uses, so a changed
// default has to be changed in both places. TXP_ADMIN_APP_ID is joined to its neighbours by the
// compiler and must therefore be a string literal.
std::string ServerOptions::help() {
    return std::string(
        "Usage: txp-server [OPTION]...\n"
        "Serve the platform's REST interface and its asset and one-time-code service\n"
        "from a local SQLite database, for trying and testing the TXP-ADMIN console.\n"
        "\n"
        "Options:\n"
        "  --host ADDRESS         address to listen on (default 127.0.0.1)\n"
        "  --port N               port to listen on, 0 for any free port (default 8080)\n"
        "  --db FILE              SQLite database, created when missing\n"
        "                         (default txp-server.sqlite)\n"
        "  --files-dir DIR        folder of uploaded and generated files\n"
        "                         (default txp-server-files)\n"
        "  --demo                 fill an empty database with demo users and records\n"
        "  --otp-code DIGITS      accept this one-time code instead of sending codes\n"
        "  --app-id ID            application id the console must send (default " TXP_ADMIN_APP_ID ")\n"
        "  --session-seconds N    how long a verified session lasts (default 43200)\n"
        "  --threads N            worker threads, 1 to 64 (default 8)\n"
        "  -h, --help             display this help and exit\n"
        "  --version              output version information and exit\n"
        "\n"
        "The server prints the address it listens on once it is ready and stops on\n"
        "SIGINT or SIGTERM.\n");
}

std::string ServerOptions::version() {
    return "txp-server " TXP_VERSION "\n";
}

ServerOptions ServerOptions::parse(int argc, char **argv) {
    ServerOptions options;
    // Set before the loop so that --app-id can replace it.
    options.appId = TXP_ADMIN_APP_ID;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Reads the argument after the option and moves the loop's own index past it, so it must
        // be called just once per option. With "--port 9000 --demo", i goes from 1 to 2 here and
        // the loop goes on with "--demo" at 3.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(option + " needs a value");
            return argv[++i];
        };
        if (option == "--host") {
            options.host = value();
        } else if (option == "--port") {
            // Port 0 is allowed and leaves the choice of a free port to the system. The upper
            // limit also keeps the cast from long to int free of loss.
            options.port = static_cast<int>(number(value(), option, 0, 65535));
        } else if (option == "--db") {
            options.db = value();
        } else if (option == "--files-dir") {
            options.filesDir = value();
        } else if (option == "--demo") {
            options.demo = true;
        } else if (option == "--otp-code") {
            const std::string code = value();
            // The empty code needs its own test, because a search for a wrong character finds none
            // in it. The code stays a string, so leading zeros count: "0042" is not "42".
            if (code.empty() || code.size() > 12 || code.find_first_not_of("0123456789") != std::string::npos)
                throw std::invalid_argument("--otp-code takes 1 to 12 digits");
            options.otpCode = code;
        } else if (option == "--app-id") {
            options.appId = value();
        } else if (option == "--session-seconds") {
            // The upper limit is 30 days, 2,592,000 seconds.
            options.sessionValidity = std::chrono::seconds(number(value(), option, 1, 30L * 24 * 3600));
        } else if (option == "--threads") {
            options.threads = static_cast<int>(number(value(), option, 1, 64));
        } else if (option == "--help" || option == "-h") {
            // Only noted, and parsing goes on: a wrong option later in the line still throws, even
            // after --help.
            options.showHelp = true;
        } else if (option == "--version") {
            options.showVersion = true;
        } else {
            // Also reached by a bare word, as there are no positional arguments.
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}
