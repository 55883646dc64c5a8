#pragma once

#include <stdexcept>
#include <string>

// A failure of SQLite itself (not of the input), answered as a server error.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string &message, int code = 0)
        : std::runtime_error(message)
        , m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};
