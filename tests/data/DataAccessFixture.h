#pragma once

// What the data-access tests share: a box store in a temporary folder with a
// stored session token, the platform server's module and the asset module,
// both talking to one scripted server, and helpers to read requests back.

#include "LogCapture.h"
#include "MemoryKeyStore.h"
#include "MultipartForm.h"
#include "ScriptedHttpServer.h"

#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/database/KeyStore.h"
#include "core/failures/Result.h"
#include "core/network/http/HttpClient.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace dataaccess {

using Reply = ScriptedHttpServer::Reply;
using Request = ScriptedHttpServer::Request;

inline const QString kToken = QStringLiteral("session-token-8d41");

// Drives a task that cannot throw (a repository call, or a call wrapped in
// toResult) to its end.
template <typename T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

class Fixture {
public:
    explicit Fixture(const QString &serverUrl) {
        capture = std::make_unique<LogCapture>(logger);
        TarvexProDatabaseModule::Settings settings;
        settings.folder = dir.filePath(QStringLiteral("store"));
        settings.keyStore = std::make_shared<MemoryKeyStore>();
        database = std::make_shared<TarvexProDatabaseModule>(logger, settings);
        await(database->writeData<QString>(Env::tokenBox(), kToken, Env::tarvexUserToken()));

        auto client = HttpClient::init(HttpSetting{serverUrl, HttpTimeout{5000, 5000, 5000}}, logger);
        mainModule =
            std::make_shared<TarvexProHttpModule>(client, database, log, [this](bool) { ++sessionEnds; });
        Env::overrideAssetUrl(serverUrl);
        assetModule = std::make_shared<TarvexAssetHttpModule>(log);
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    QTemporaryDir dir;
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    std::unique_ptr<LogCapture> capture;
    std::shared_ptr<Log> log = std::make_shared<Log>(logger);
    std::shared_ptr<TarvexProDatabaseModule> database;
    std::shared_ptr<TarvexProHttpModule> mainModule;
    std::shared_ptr<TarvexAssetHttpModule> assetModule;
    int sessionEnds = 0;
};

inline Reply jsonReply(const QByteArray &body, int status = 200) {
    return Reply::json(body, status);
}

// The names of the request's headers that match `name` regardless of case,
// spelled as they were sent.
inline QList<QByteArray> headerSpellings(const Request &request, const QByteArray &name) {
    QList<QByteArray> spellings;
    for (const auto &[key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            spellings.append(key);
    }
    return spellings;
}

// Checks who a request says it comes from: the platform server's requests
// carry the session token and no application id, the asset service's the
// application id and no token.
inline bool carriesMainCredentials(const Request &request) {
    return request.header("Authorization") == kToken.toUtf8() && !request.hasHeader("appId");
}
inline bool carriesAssetCredentials(const Request &request) {
    return request.header("appId") == Env::adminAppId().toUtf8() && !request.hasHeader("Authorization");
}

// "METHOD target" of every request the server received, in order.
inline QStringList requestLines(const ScriptedHttpServer &server) {
    QStringList lines;
    for (const Request &request : server.requests())
        lines << QString::fromUtf8(request.method + ' ' + request.target);
    return lines;
}

} // namespace dataaccess

Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)
