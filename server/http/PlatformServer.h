#pragma once

#include "http/ServerContext.h"

#include <httplib.h>

#include <memory>
#include <string>

// The HTTP side: the worker pool, the body limit, the session gate in front
// of the platform API and the workbooks, the plain-text refusals, the
// request log, and every route group.
class PlatformServer {
public:
    PlatformServer(ServerContext &context, int threads);
    ~PlatformServer();

    // Binds the socket; the port actually bound (port 0 picks a free one).
    int bind(const std::string &host, int port);
    // Serves until stop().
    bool serve();
    void stop();

    // Largest request body: room for a 20 MB workbook in a multipart form.
    static constexpr size_t kMaxBodyBytes = 24u << 20;

private:
    class Routes;

    ServerContext &m_context;
    httplib::Server m_server;
    std::unique_ptr<Routes> m_routes;
};
