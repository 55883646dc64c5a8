#pragma once

// Small helpers shared by the record tests: JSON from text, the error a
// reader raises, and a spelling for "absent" in tables of texts.

#include "records/exceptions/FormatException.h"
#include "records/exceptions/InvalidArgumentException.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace modeltest {

inline nlohmann::json parse(const QString &text) {
    return nlohmann::json::parse(text.toStdString());
}

template <class T> QString dump(const T &json) {
    return QString::fromStdString(json.dump());
}

// The message of the FormatException that `read` raises; "<no error>" when it
// raises none, and the kind of error when it raises another one.
template <class F> QString formatError(F &&read) {
    try {
        read();
    } catch (const FormatException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("<other error> ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

// Tables spell an absent text as "<absent>".
inline const QString kAbsent = QStringLiteral("<absent>");
inline std::optional<QString> opt(const QString &text) {
    return text == kAbsent ? std::nullopt : std::optional<QString>(text);
}
inline QString show(const std::optional<QString> &text) {
    return text ? *text : kAbsent;
}

} // namespace modeltest
