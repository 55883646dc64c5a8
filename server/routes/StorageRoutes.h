#pragma once

#include "http/ServerContext.h"

#include <httplib.h>

#include <string>

// The asset service's object storage: pictures uploaded into a bucket and a
// folder, stored under names the server makes up, and served back.
class StorageRoutes {
public:
    explicit StorageRoutes(ServerContext &context)
        : m_context(context) {}

    void install(httplib::Server &server);

    static constexpr size_t kMaxImageBytes = 10u << 20;
    static constexpr size_t kMaxSegmentChars = 100;

    // The file extension for an image's bytes, or empty when the bytes are
    // not a PNG, JPEG, GIF or WebP picture.
    static std::string imageExtension(const std::string &bytes);
    // True for "a/b-c/d_1.png": segments of letters, digits, '.', '_' and
    // '-', none of them starting with '.' (so no "..", no hidden files) or
    // longer than kMaxSegmentChars; at most 300 characters in all.
    static bool isSafeRelativePath(const std::string &path);

private:
    void upload(const httplib::Request &request, httplib::Response &response);
    void serve(const httplib::Request &request, httplib::Response &response);

    ServerContext &m_context;
};
