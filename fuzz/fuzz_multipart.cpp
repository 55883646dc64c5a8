// The server's reading of multipart uploads: the whole input is one HTTP
// request, read by cpp-httplib from memory the way it reads a socket, and
// routed to the real upload route of the asset service. Refusals are
// answers with a status; an exception other than the server's own failures
// (which the server would log as an internal error) is a fault.

#include "http/HttpFailure.h"
#include "http/ServerContext.h"
#include "routes/StorageRoutes.h"
#include "sessions/OtpService.h"
#include "sessions/SessionStore.h"
#include "store/Database.h"

#include "records/exceptions/FormatException.h"

#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A stream over the request bytes; what the server writes back is dropped.
class MemoryStream : public httplib::Stream {
public:
    explicit MemoryStream(std::string_view input)
        : m_input(input) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char *ptr, size_t size) override {
        const size_t count = std::min(size, m_input.size() - m_position);
        std::copy_n(m_input.data() + m_position, count, ptr);
        m_position += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char *, size_t size) override { return static_cast<ssize_t>(size); }
    void get_remote_ip_and_port(std::string &ip, int &port) const override {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    std::string_view m_input;
    size_t m_position = 0;
};

class MemoryServer : public httplib::Server {
public:
    void serve(std::string_view request) {
        MemoryStream stream(request);
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request &) {});
    }
};

struct Fixture {
    Fixture()
        : files(std::filesystem::temp_directory_path() / ("txp-fuzz-multipart-" + std::to_string(::getpid())))
        , database(":memory:")
        , sessions(std::chrono::hours(1))
        , otp(std::string("123456"))
        , context{database,
                  sessions,
                  otp,
                  "txp.admin.console",
                  files,
                  "http://127.0.0.1:8080",
                  [](const std::string &) {},
                  false}
        , storage(context) {
        storage.install(server);
        server.set_exception_handler(
            [](const httplib::Request &, httplib::Response &response, std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const HttpFailure &failure) {
                    response.status = failure.status();
                } catch (const FormatException &) {
                    response.status = 400;
                } catch (const std::exception &failure) {
                    std::fprintf(stderr, "the upload route failed: %s\n", failure.what());
                    std::abort();
                }
            });
    }
    ~Fixture() { std::filesystem::remove_all(files); }

    std::filesystem::path files;
    Database database;
    SessionStore sessions;
    OtpService otp;
    ServerContext context;
    StorageRoutes storage;
    MemoryServer server;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Fixture fixture;
    static unsigned runs = 0;
    fixture.server.serve(std::string_view(reinterpret_cast<const char *>(data), size));
    // Accepted pictures are stored; keep the scratch folder small.
    if (++runs % 4096 == 0)
        std::filesystem::remove_all(fixture.files);
    return 0;
}
