// txp-server: the local platform server and asset service.

#include "demo/DemoData.h"
#include "http/PlatformServer.h"
#include "http/ServerOptions.h"
#include "sessions/OtpService.h"
#include "sessions/SessionStore.h"
#include "store/Database.h"
#include "store/StoredAddresses.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>

namespace {

// Points at the server object that lives in main's try block while serve() runs. main sets it
// before it installs the handlers, so onSignal finds it filled in.
PlatformServer *runningServer = nullptr;

void onSignal(int) {
    if (runningServer)
        runningServer->stop();
}

} // namespace

int main(int argc, char **argv) {
    ServerOptions options;
    try {
        options = ServerOptions::parse(argc, argv);
    } catch (const std::invalid_argument &error) {
        // An invalid_argument can carry an empty message; then only the usage line is printed,
        // without a bare "txp-server: " in front of it.
        if (*error.what())
            std::cerr << "txp-server: " << error.what() << "\n";
        std::cerr << ServerOptions::usage();
        // Exit status 2 stands for a bad command line; failures while starting or serving end with
        // 1.
        return 2;
    }
    if (options.showHelp) {
        std::cout << ServerOptions::help();
        return 0;
    }
    if (options.showVersion) {
        std::cout << ServerOptions::version();
        return 0;
    }

    // Declared outside the try block so that it outlives the server and everything else that holds
    // a copy of log.
    std::mutex logMutex;
    // The lock keeps a line and its newline together when several threads log at once, and
    // std::endl flushes so each line shows up immediately.
    const auto log = [&logMutex](const std::string &line) {
        const std::lock_guard lock(logMutex);
        std::cout << line << std::endl;
    };

    try {
        // Creates the files directory as well, being the parent of .scratch, where the workbook
        // routes put their temporary files. Directories that exist already are no error.
        std::filesystem::create_directories(std::filesystem::path(options.filesDir) / ".scratch");
        Database database(options.db);
        database.migrate();
        DemoData::ensureUserTypes(database);

        SessionStore sessions(options.sessionValidity);
        OtpService otp(options.otpCode);
        // The public address stays empty here because the port is known only after bind. The last
        // value turns on logging of one-time codes, and is true only when no --otp-code was given.
        ServerContext context{database,
                              sessions,
                              otp,
                              options.appId,
                              std::filesystem::absolute(options.filesDir),
                              std::string(),
                              log,
                              !options.otpCode};
        PlatformServer server(context, options.threads);
        const int port = server.bind(options.host, options.port);
        if (port <= 0) {
            std::cerr << "txp-server: cannot listen on " << options.host << ":" << options.port << "\n";
            return 1;
        }
        context.publicUrl = "http://" + options.host + ":" + std::to_string(port);

        StoredAddresses::rebase(database, context.publicUrl);
        if (options.demo) {
            if (DemoData::seed(database, context.publicUrl, context.filesDir))
                log("demo data written to " + options.db);
            // As typed into the login page, whose country is preset to +20.
            log("demo administrator: " + DemoData::asTyped(DemoData::kAdministratorPhone) + " (+20)");
            log("incomplete profile user: " + DemoData::asTyped(DemoData::kIncompleteUserPhone) + " (+20)");
        }

        runningServer = &server;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        log("txp-server listening on " + context.publicUrl);
        server.serve();
        // Cleared while the server still exists, since the end of the try block destroys it.
        runningServer = nullptr;
    } catch (const std::exception &error) {
        std::cerr << "txp-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
