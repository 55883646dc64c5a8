// Requests that belong to an owner: a cancelled token ends its requests on
// the wire and its retry waits at once, sparing only the writes already sent
// when it says so; a module bound inside a RequestScope binding stamps the
// owner's token on every request, and a shared singleton never takes one;
// stopping the process's requests ends everything under way.
#include "HttpSettled.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/failures/Result.h"
#include "core/network/http/CancelToken.h"
#include "core/network/http/HttpModule.h"
#include "core/network/http/RequestScope.h"

#include <QTest>

using Reply = ScriptedHttpServer::Reply;
using Action = ScriptedHttpServer::Action;
using Outcome = std::shared_ptr<std::optional<Result<nlohmann::json>>>;

namespace {

struct Fixture {
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    LogCapture capture{logger};

    std::shared_ptr<HttpModule> module(const QString &baseUrl) {
        return std::make_shared<HttpModule>(
            HttpClient::init(HttpSetting{baseUrl, {5000, 5000, 5000}}, logger),
            std::make_shared<Log>(logger));
    }
    qsizetype sends() const { return capture.lines().filter(QStringLiteral("--> ")).size(); }
};

QCoro::Task<void> keep(QCoro::Task<nlohmann::json> task, Outcome outcome) {
    *outcome = co_await toResult(std::move(task));
}

// Starts the call; the outcome is filled in when it ends.
Outcome start(QCoro::Task<nlohmann::json> task) {
    auto outcome = std::make_shared<std::optional<Result<nlohmann::json>>>();
    startDetached(keep(std::move(task), outcome), QStringLiteral("The request"));
    return outcome;
}

int countOf(const ScriptedHttpServer &server, const QByteArray &path) {
    return int(std::count_if(server.requests().cbegin(), server.requests().cend(),
                             [&](const auto &request) { return request.path() == path; }));
}

QCoro::Task<nlohmann::json> send(const std::shared_ptr<HttpModule> &module, bool write) {
    if (write)
        return module->post(QStringLiteral("/api/x"));
    return module->get(QStringLiteral("/api/x"));
}

} // namespace

class TestRequestOwner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelledOwnerEndsItsRequests_data();
    void cancelledOwnerEndsItsRequests();
    void boundModuleStampsItsOwnersToken();
    void singletonBuiltInsideABindingBelongsToNobody();
    void stopAllEndsEverythingUnderWay();
};

void TestRequestOwner::cancelledOwnerEndsItsRequests_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("waitingToRetry");
    QTest::addColumn<bool>("sparing");
    QTest::addColumn<bool>("finishes"); // with the server's answer
    // On the wire: the server holds the answer back for 3 s.
    QTest::newRow("read on the wire") << false << false << false << false;
    QTest::newRow("read on the wire, writes spared") << false << false << true << false;
    QTest::newRow("write on the wire") << true << false << false << false;
    QTest::newRow("write on the wire, writes spared") << true << false << true << true;
    // Waiting to retry: a read whose connection was reset; a write whose
    // connection was refused (it cannot have reached the server).
    QTest::newRow("read waiting to retry, writes spared") << false << true << true << false;
    QTest::newRow("write waiting to retry, writes spared") << true << true << true << false;
}

void TestRequestOwner::cancelledOwnerEndsItsRequests() {
    QFETCH(bool, write);
    QFETCH(bool, waitingToRetry);
    QFETCH(bool, sparing);
    QFETCH(bool, finishes);
    ScriptedHttpServer server([waitingToRetry](const auto &) {
        Reply reply = Reply::json(R"({"ok":true})");
        if (waitingToRetry)
            reply.action = Action::reset;
        else
            reply.delayMs = 3000;
        return reply;
    });
    Fixture f;
    // A write goes again only when it cannot have reached a server.
    const QString url = waitingToRetry && write ? ScriptedHttpServer::refusingUrl() : server.url();
    auto module = f.module(url);
    auto token = std::make_shared<CancelToken>();
    module->setCancelToken(token);
    const Outcome outcome = start(send(module, write));
    if (waitingToRetry)
        QTRY_COMPARE(HttpActivity::retriesWaiting(), 1);
    else
        QTRY_COMPARE(server.requests().size(), 1);
    const qsizetype sentBefore = f.sends();
    // (Qt's network stack itself sends a read again once on a reset.)
    const qsizetype atServer = server.requests().size();

    sparing ? token->cancelSparingSentWrites() : token->cancel();
    if (finishes) {
        QVERIFY(!outcome->has_value());
        QTRY_VERIFY_WITH_TIMEOUT(outcome->has_value(), 10000);
        QVERIFY((*outcome)->isValue());
        QCOMPARE((*outcome)->value().value("ok", false), true);
    } else {
        // Ended at once, inside cancel() itself: no wait, no timer left.
        QVERIFY(outcome->has_value());
        QVERIFY((*outcome)->isFailure());
        const QString expected = !waitingToRetry ? QStringLiteral("The request was cancelled.")
                                 : write         ? QStringLiteral("Connection refused")
                                                 : QStringLiteral("Connection closed");
        QCOMPARE((*outcome)->failure().message, expected);
    }
    QCOMPARE(HttpActivity::requestsInFlight(), 0);
    QCOMPARE(HttpActivity::retriesWaiting(), 0);
    QCOMPARE(f.sends(), sentBefore);
    QCOMPARE(server.requests().size(), atServer);
    // Nothing new goes out under the cancelled token.
    const Outcome later = start(send(module, write));
    QVERIFY(later->has_value());
    QVERIFY((*later)->isFailure());
    QCOMPARE(server.requests().size(), atServer);
}

void TestRequestOwner::boundModuleStampsItsOwnersToken() {
    ScriptedHttpServer server([](const auto &) {
        Reply reply = Reply::json("{}");
        reply.delayMs = 3000;
        return reply;
    });
    Fixture f;
    const auto shared = f.module(server.url());
    QCOMPARE(RequestScope::bind(shared), shared); // outside a binding: itself
    auto owner = std::make_shared<CancelToken>();
    std::shared_ptr<HttpModule> bound;
    {
        const RequestScope::Binding binding(owner);
        bound = RequestScope::bind(shared);
    }
    QVERIFY(!RequestScope::current());
    QVERIFY(bound != shared);
    QCOMPARE(bound->client(), shared->client());
    QCOMPARE(bound->cancelToken(), owner);
    QVERIFY(!shared->cancelToken());

    const Outcome owned = start(bound->get(QStringLiteral("/api/owned")));
    const Outcome other = start(shared->get(QStringLiteral("/api/other")));
    QTRY_COMPARE(server.requests().size(), 2);
    owner->cancel();
    QVERIFY(owned->has_value());
    QVERIFY(!other->has_value()); // the shared module's request is nobody's to cancel
    QTRY_VERIFY_WITH_TIMEOUT(other->has_value(), 10000);
    QVERIFY((*other)->isValue());
}

void TestRequestOwner::singletonBuiltInsideABindingBelongsToNobody() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{}"); });
    Fixture f;
    auto &locator = serviceLocator();
    locator.reset();
    const auto base = f.module(server.url());
    locator.registerLazySingleton<HttpModule>([base] { return RequestScope::bind(base); });
    locator.registerFactory<HttpModule>([base] { return RequestScope::bind(base); },
                                        QStringLiteral("per lookup"));
    auto owner = std::make_shared<CancelToken>();
    std::shared_ptr<HttpModule> singleton;
    std::shared_ptr<HttpModule> fresh;
    {
        const RequestScope::Binding binding(owner);
        singleton = locator.get<HttpModule>();
        fresh = locator.get<HttpModule>(QStringLiteral("per lookup"));
    }
    QVERIFY(!singleton->cancelToken());
    QCOMPARE(fresh->cancelToken(), owner);
    owner->cancel();
    const Outcome later = start(singleton->get(QStringLiteral("/api/x")));
    QTRY_VERIFY(later->has_value());
    QVERIFY((*later)->isValue());
    locator.reset();
}

void TestRequestOwner::stopAllEndsEverythingUnderWay() {
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &request) {
        Reply reply = Reply::json("{}");
        if (request.path() == "/api/reset")
            reply.action = Action::reset;
        else
            reply.delayMs = 3000;
        return reply;
    });
    Fixture f;
    auto module = f.module(server.url());
    // Nobody's requests: a write on the wire, a read waiting to retry.
    const Outcome write = start(module->post(QStringLiteral("/api/upload")));
    const Outcome read = start(module->get(QStringLiteral("/api/reset")));
    QTRY_COMPARE(HttpActivity::retriesWaiting(), 1);
    QTRY_COMPARE(countOf(server, "/api/upload"), 1);
    // (Qt's network stack itself sends a read again once on a reset.)
    const qsizetype atServer = server.requests().size();
    HttpActivity::stopAll();
    QVERIFY(write->has_value() && (*write)->isFailure());
    QVERIFY(read->has_value() && (*read)->isFailure());
    QCOMPARE(HttpActivity::requestsInFlight(), 0);
    QCOMPARE(HttpActivity::retriesWaiting(), 0);
    QCOMPARE(server.requests().size(), atServer);
    // Afterwards requests go out again.
    server.setScript([](const auto &) { return Reply::json(R"({"ok":true})"); });
    const Outcome next = start(module->get(QStringLiteral("/api/next")));
    QTRY_VERIFY(next->has_value());
    QVERIFY((*next)->isValue());
    QVERIFY(httpSettled());
}

QTEST_GUILESS_MAIN(TestRequestOwner)
#include "tst_request_owner.moc"
