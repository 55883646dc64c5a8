#pragma once

// The server reads rows and request fields as standard strings; the records
// it shares with the console hold Qt strings.

#include <QString>

#include <optional>
#include <string>

inline QString qtext(const std::string &text) {
    return QString::fromStdString(text);
}

inline std::optional<QString> qtext(const std::optional<std::string> &text) {
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}
