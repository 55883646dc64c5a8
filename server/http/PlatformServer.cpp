/*
 * Ties the HTTP library to the platform's route groups. A request first meets the session gate,
 * then its route; whatever a handler throws is turned into a plain-text answer, an error status
 * without a body gets a standard text, and the logger closes the request with one line. The
 * constructor sets all of this up, after which bind() must succeed before serve() is called.
 */
#include "http/PlatformServer.h"

#include "http/HttpFailure.h"
#include "http/Reply.h"
#include "routes/AuthRoutes.h"
#include "routes/ExcelRoutes.h"
#include "routes/MasterTestRoutes.h"
#include "routes/OrderRoutes.h"
#include "routes/PlatformUserRoutes.h"
#include "routes/PriceListRoutes.h"
#include "routes/StorageRoutes.h"
#include "routes/WorkspaceRoutes.h"
#include "routes/WorkspaceUserRoutes.h"
#include "sessions/Authenticator.h"
#include "store/DatabaseError.h"

#include "records/exceptions/FormatException.h"

#include <chrono>
#include <optional>

namespace {

// Start of the request that this worker thread is handling. The gate sets it and the logger reads
// it on the same thread, so parallel requests don't mix their times and no lock is needed.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

// Texts for answers that have a status but no message of their own. Other codes fall into two
// groups: 503 gets the server text, 409 the refusal text.
std::string statusText(int status) {
    switch (status) {
    case 400:
        return "The request is not valid.";
    case 401:
        return HttpFailure::unauthorized().what();
    case 404:
        return "Nothing is found at this address.";
    case 405:
        return "This method is not allowed here.";
    case 413:
        return "The request is too large.";
    case 414:
        return "The address is too long.";
    default:
        return status >= 500 ? "The server failed to answer. Please try again." : "The request was refused.";
    }
}

} // namespace

// Holds the route groups for as long as the server object lives, and is defined here so that the
// header needs none of their includes.
class PlatformServer::Routes {
public:
    explicit Routes(ServerContext &context)
        : auth(context)
        , platformUsers(context)
        , workspaces(context)
        , workspaceUsers(context)
        , orders(context)
        , priceLists(context)
        , masterTests(context)
        , excel(context)
        , storage(context) {}

    void install(httplib::Server &server) {
        auth.install(server);
        // Before the workspace routes: "/api/admin/workspaces/user" would
        // otherwise read as the workspace with the id "user".
        platformUsers.install(server);
        workspaces.install(server);
        workspaceUsers.install(server);
        orders.install(server);
        priceLists.install(server);
        masterTests.install(server);
        excel.install(server);
        storage.install(server);
    }

    AuthRoutes auth;
    PlatformUserRoutes platformUsers;
    WorkspaceRoutes workspaces;
    WorkspaceUserRoutes workspaceUsers;
    OrderRoutes orders;
    PriceListRoutes priceLists;
    MasterTestRoutes masterTests;
    ExcelRoutes excel;
    StorageRoutes storage;
};

PlatformServer::PlatformServer(ServerContext &context, int threads)
    : m_context(context)
    , m_routes(std::make_unique<Routes>(context)) {
    // The server library takes ownership of the pool it gets from this function, so nothing here
    // deletes it.
    m_server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // A larger body is answered with 413, which takes its text from statusText().
    m_server.set_payload_max_length(kMaxBodyBytes);
    m_server.set_read_timeout(30, 0);
    m_server.set_write_timeout(30, 0);

    m_server.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        requestStart = std::chrono::steady_clock::now();
        // Runs before any route is looked up, so a guarded path without a valid session gets 401
        // even where no such route exists. "Handled" ends the request here; "Unhandled" lets it go
        // on to the routes.
        if (Authenticator::guards(request.path) &&
            !Authenticator(m_context.sessions, m_context.database).userOf(request)) {
            Reply::text(response, HttpFailure::unauthorized().what(), 401);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // HttpFailure is itself a std::exception, so its clause must stand before the last one, or
    // each refusal would be answered as a 500. Refusals reach the client with their own message;
    // other database errors and unexpected exceptions are logged in full and answered with a
    // general text.
    m_server.set_exception_handler(
        [this](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const HttpFailure &failure) {
                Reply::text(response, failure.what(), failure.status());
            } catch (const FormatException &failure) {
                Reply::text(response, failure.what(), 400);
            } catch (const DatabaseError &failure) {
                // SQLite's extended codes keep the primary code in the low byte: 2067, a broken
                // UNIQUE rule, is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. The mask lets every
                // kind of constraint failure end as a 409.
                if ((failure.code() & 0xff) == SQLITE_CONSTRAINT) {
                    Reply::text(response, "The change conflicts with the data that exists.", 409);
                } else {
                    m_context.log(std::string("database error: ") + failure.what());
                    Reply::text(response, statusText(500), 500);
                }
            } catch (const std::exception &failure) {
                m_context.log(std::string("error: ") + failure.what());
                Reply::text(response, statusText(500), 500);
            }
        });

    const httplib::Server::HandlerWithResponse plainErrors = [](const httplib::Request &,
                                                                httplib::Response &response) {
        // The library calls this for error answers that already carry a message too, so only an
        // empty body is filled.
        if (response.body.empty())
            Reply::text(response, statusText(response.status), response.status);
        return httplib::Server::HandlerResponse::Handled;
    };
    m_server.set_error_handler(plainErrors);

    m_server.set_logger([this](const httplib::Request &request, const httplib::Response &response) {
        long long ms = 0;
        // A request refused before the gate ran, such as one that can't be parsed, has no start
        // time and is logged with 0 ms.
        if (requestStart)
            ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                       *requestStart)
                     .count();
        // Cleared so that the next request on this thread can't be timed from this one's start.
        requestStart.reset();
        // The path only: query strings may carry one-time codes.
        m_context.log(request.method + " " + request.path + " " + std::to_string(response.status) + " " +
                      std::to_string(ms) + " ms");
    });

    m_routes->install(m_server);
}

// Defined here because the unique_ptr must see the complete Routes class to delete it.
PlatformServer::~PlatformServer() = default;

// Returns -1 when the address or port can't be bound.
int PlatformServer::bind(const std::string &host, int port) {
    if (port == 0)
        return m_server.bind_to_any_port(host);
    return m_server.bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread, so stop() has to come from another one.
bool PlatformServer::serve() {
    return m_server.listen_after_bind();
}

void PlatformServer::stop() {
    m_server.stop();
}
