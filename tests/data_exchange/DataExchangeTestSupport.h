#pragma once

// Shared pieces of the data access tests: the platform server's module over
// a scripted loopback server (with a session token, so every request carries
// it), a recording step that keeps each request as the chain built it, file
// dialogs answered by the test, and readers of multipart and form bodies.

#include "MemoryKeyStore.h"
#include "MultipartForm.h"
#include "ScriptedHttpServer.h"

#include "core/config/helpers/FileDialogs.h"
#include "core/failures/Result.h"
#include "core/network/http/HttpModule.h"
#include "core/network/interceptors/AuthorizationInterceptor.h"
#include "core/network/interceptors/CustomRetryInterceptor.h"

#include <QCoroTask>
#include <QList>
#include <QQueue>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace dataexchange {

using Reply = ScriptedHttpServer::Reply;

inline const QByteArray kToken = "session-token-4c1d";

// Keeps every request as it leaves the chain's front step: time-outs,
// answer kind and download target are not visible on the wire.
class RecordingInterceptor : public Interceptor {
public:
    QCoro::Task<void> onRequest(HttpRequest &request) override {
        requests.append(request);
        co_return;
    }
    QList<HttpRequest> requests;
};

inline QCoro::Task<std::optional<QString>> fixedToken() {
    co_return QString::fromLatin1(kToken);
}

// The platform server's module as the console builds it, pointed at a
// scripted server. Retries are left out: they have their own tests and
// would only slow the failure cases down.
struct ServerFixture {
    explicit ServerFixture(ScriptedHttpServer::Script script = {}, int timeoutMs = 20000)
        : server(std::make_unique<ScriptedHttpServer>(std::move(script))) {
        logger->setSink([](const QString &) {});
        auto client = HttpClient::init(HttpSetting{server->url(), {timeoutMs, timeoutMs, timeoutMs}}, logger);
        client->unRegisterInterceptor<CustomRetryInterceptor>();
        client->registerInterceptor(std::make_shared<AuthorizationInterceptor>(&fixedToken));
        client->registerInterceptor(recorder);
        module = std::make_shared<HttpModule>(client, std::make_shared<Log>(logger));
    }

    // Destroying it drops every open connection at once.
    std::unique_ptr<ScriptedHttpServer> server;
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    std::shared_ptr<RecordingInterceptor> recorder = std::make_shared<RecordingInterceptor>();
    std::shared_ptr<HttpModule> module;
};

// Runs a repository call (which never throws) to its end.
template <typename T> Result<T> run(QCoro::Task<Result<T>> task) {
    return QCoro::waitFor(std::move(task));
}

// The failure message of a result, or the empty text for a value; lets a
// table of operations with different value types share one check.
template <typename T> QCoro::Task<QString> failureText(QCoro::Task<Result<T>> task) {
    const Result<T> result = co_await std::move(task);
    co_return result.isFailure() ? QStringLiteral("Failure: ") + result.failure().message : QString();
}

// Dialogs whose answers the test queues; an empty queue means "dismissed".
class FakeFileDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        fileFilters.append(extensions);
        co_return files.isEmpty() ? std::optional<QString>() : files.dequeue();
    }
    QCoro::Task<std::optional<QString>> pickFolder() override {
        ++folderRequests;
        co_return folders.isEmpty() ? std::optional<QString>() : folders.dequeue();
    }

    QQueue<std::optional<QString>> files;
    QQueue<std::optional<QString>> folders;
    QList<QStringList> fileFilters;
    int folderRequests = 0;
};

// One data row per operation name, in name order, for the table cases that
// run every operation of a repository.
inline void addOperationRows(QStringList names) {
    QTest::addColumn<QString>("operation");
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace dataexchange
