#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Reads what a request carries and refuses, with a message a person can act
// on, what is missing or of the wrong kind.
class RequestReader {
public:
    // The body as a JSON object.
    static nlohmann::json jsonObject(const httplib::Request &request);
    // A page number from the query: a whole number from 0; 0 when absent.
    static int page(const httplib::Request &request, const char *name = "page");
    // A page size from the query, between 1 and maxSize; fallback when absent.
    static int pageSize(const httplib::Request &request, int fallback, int maxSize);
    // A query value that must be present.
    static std::string query(const httplib::Request &request, const char *name);
    // A header that must be present and not empty (names match in any case).
    static std::string header(const httplib::Request &request, const char *name);
    // The first header present among `names`.
    static std::string anyHeader(const httplib::Request &request, std::initializer_list<const char *> names);
    // A path parameter captured by the route's pattern.
    static std::string match(const httplib::Request &request, int index);
    // A form field of a multipart body.
    static std::string formField(const httplib::Request &request, const char *name);
};
