#pragma once

#include "core/network/http/HttpTypes.h"

#include <QString>
#include <QUrl>

// Short, secret-free descriptions of addresses, headers and bodies for the
// log: the values of authorization headers and of "token" and "pinCode"
// entries (in bodies and in query parts) are never written, and large or
// deeply nested bodies are cut.
class LogRedactor {
public:
    static constexpr int kMaxChars = 2000;
    static constexpr int kMaxDepth = 8;

    static QString url(const QUrl &url);
    static QString headers(const HttpHeaders &headers);
    static QString json(const nlohmann::json &value);
    static QString json(const nlohmann::ordered_json &value);
    static QString text(const QString &text);
    static QString body(const HttpBody &body);
    static QString data(const ResponseData &data);
    static bool isSecretKey(QStringView key);
};
