#pragma once

#include <stdexcept>
#include <string>

// A refused request: its status and the plain-text message that the console
// shows as it is. Thrown by handlers before they change anything.
class HttpFailure : public std::runtime_error {
public:
    HttpFailure(int status, const std::string &message)
        : std::runtime_error(message)
        , m_status(status) {}
    int status() const { return m_status; }

    static HttpFailure badRequest(const std::string &message) { return {400, message}; }
    static HttpFailure unauthorized() { return {401, "Your session is not valid. Please sign in again."}; }
    static HttpFailure forbidden(const std::string &message) { return {403, message}; }
    static HttpFailure notFound(const std::string &message) { return {404, message}; }

private:
    int m_status;
};
