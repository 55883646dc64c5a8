#pragma once

#include "core/network/http/HttpTypes.h"

#include <QString>
#include <QUrl>

// Short, secret-free descriptions of addresses, headers and bodies for the
// log: the values of authorization headers and of "token" and "pinCode"
// entries (in bodies and in query parts) are never written, nor those of
// entries that name a person or a user's file (phone numbers, user names,
// file names and paths); large or deeply nested bodies are cut.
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
    static bool isPersonalKey(QStringView key);

    // The address's path with the names of its query entries, without their
    // values: "/api/users?page&size".
    static QString pathWithQueryNames(const QUrl &url);
    // Free text made fit to leave the machine: each of `privateValues` (the
    // session token, the user's name and phone number, the names of the
    // user's files) wherever it appears, bearer tokens, phone numbers, file
    // names with an extension and the home folder's path are replaced.
    static QString scrub(const QString &text, const QStringList &privateValues);
};
