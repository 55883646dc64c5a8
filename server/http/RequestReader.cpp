/*
 * Takes single values out of a request for the route handlers. A missing or malformed value ends
 * in HttpFailure 400 with the name of the field, so a handler that gets a value back needs no test
 * for its presence. Optional values are the page number and the page size, which have defaults.
 */
#include "http/RequestReader.h"

#include "http/HttpFailure.h"

#include <charconv>

nlohmann::json RequestReader::jsonObject(const httplib::Request &request) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value and can be
    // refused with 400, where a parse exception would end as a general server error.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded())
        throw HttpFailure::badRequest("The request body is not valid JSON.");
    if (!body.is_object())
        throw HttpFailure::badRequest("The request body must be a JSON object.");
    return body;
}

namespace {
// Takes the whole text or nothing. "12" gives 12; "12a" stops early at the 'a', "-1" is negative,
// "99999999999" overflows and "" holds no digit, so these are refused.
int wholeNumber(const std::string &text, const char *name) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw HttpFailure::badRequest(std::string("\"") + name + "\" must be a whole number from 0.");
    return value;
}
} // namespace

int RequestReader::page(const httplib::Request &request, const char *name) {
    if (!request.has_param(name))
        return 0;
    return wholeNumber(request.get_param_value(name), name);
}

int RequestReader::pageSize(const httplib::Request &request, int fallback, int maxSize) {
    if (!request.has_param("size"))
        return fallback;
    const int size = wholeNumber(request.get_param_value("size"), "size");
    // A size out of range is refused, not cut to the limit, so a client never gets fewer rows than
    // it asked for without being told.
    if (size < 1 || size > maxSize)
        throw HttpFailure::badRequest("\"size\" must be between 1 and " + std::to_string(maxSize) + ".");
    return size;
}

// Only absence is refused: "?name=" passes and gives an empty string.
std::string RequestReader::query(const httplib::Request &request, const char *name) {
    if (!request.has_param(name))
        throw HttpFailure::badRequest(std::string("The query parameter \"") + name + "\" is missing.");
    return request.get_param_value(name);
}

std::string RequestReader::header(const httplib::Request &request, const char *name) {
    // An absent header reads as an empty string, so absent and empty are refused alike.
    const std::string value = request.get_header_value(name);
    if (value.empty())
        throw HttpFailure::badRequest(std::string("The header \"") + name + "\" is missing.");
    return value;
}

std::string RequestReader::anyHeader(const httplib::Request &request,
                                     std::initializer_list<const char *> names) {
    // Order is priority: the first name with a value wins, even if later ones are sent too. Empty
    // headers are passed over.
    for (const char *name : names) {
        if (const std::string value = request.get_header_value(name); !value.empty())
            return value;
    }
    // Names only the first choice, so the list must hold at least one name.
    throw HttpFailure::badRequest(std::string("The header \"") + *names.begin() + "\" is missing.");
}

// Index 0 is the whole matched path; the pattern's groups count from 1.
std::string RequestReader::match(const httplib::Request &request, int index) {
    return request.matches[index].str();
}

// Looks among the parts of a multipart body. A part that is present but empty passes.
std::string RequestReader::formField(const httplib::Request &request, const char *name) {
    if (!request.has_file(name))
        throw HttpFailure::badRequest(std::string("The form field \"") + name + "\" is missing.");
    return request.get_file_value(name).content;
}
