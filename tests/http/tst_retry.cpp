// The retry step: which failures are sent again, how often, and when a write
// must not go twice.
#include "HttpSettled.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"

#include "core/failures/Result.h"
#include "core/network/http/HttpModule.h"

#include <QElapsedTimer>
#include <QTest>

using Reply = ScriptedHttpServer::Reply;
using Action = ScriptedHttpServer::Action;

namespace {

// Members are built in declaration order, so logger has to stay above capture, which is
// constructed from it. The same logger goes to the client and to the module's Log, so one capture
// sees the lines of both.
struct Fixture {
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    LogCapture capture{logger};

    // The one value fills all three timeouts. Tests that stall the server pass 300 ms, since with
    // the default each stalled attempt would hold the test for up to 50 s.
    std::shared_ptr<HttpModule> module(const QString &baseUrl, int timeoutMs = 50000) {
        return std::make_shared<HttpModule>(
            HttpClient::init(HttpSetting{baseUrl, {timeoutMs, timeoutMs, timeoutMs}}, logger),
            std::make_shared<Log>(logger));
    }
    // Counts attempts from the captured log, which works even where no scripted server exists to
    // count requests. The trailing space makes the method match as a whole word.
    qsizetype sends(const QString &method) const {
        return capture.lines().filter(QStringLiteral("--> ") + method + u' ').size();
    }
};

// Blocks the test while an event loop runs until the task ends. A failed request comes back as a
// Result to inspect instead of an exception that would leave the test function.
Result<nlohmann::json> run(QCoro::Task<nlohmann::json> task) {
    return QCoro::waitFor(toResult(std::move(task)));
}

} // namespace

class TestRetry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedConnectionIsSentFourTimes_data();
    void refusedConnectionIsSentFourTimes();
    void timeoutThenSuccessIsASuccess();
    void errorStatusIsNotRetried();
    void writeThatReachedTheServerIsNotSentAgain();
    void resetReadIsRetried();
};

void TestRetry::refusedConnectionIsSentFourTimes_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("GET") << QStringLiteral("GET");
    // A refused connection cannot have reached the server, so even a write goes again.
    QTest::newRow("POST") << QStringLiteral("POST");
}

void TestRetry::refusedConnectionIsSentFourTimes() {
    QFETCH(QString, method);
    Fixture f;
    auto module = f.module(ScriptedHttpServer::refusingUrl());
    QElapsedTimer timer;
    timer.start();
    const auto result = run(method == u"GET" ? module->get(QStringLiteral("/api/x"))
                                             : module->post(QStringLiteral("/api/x")));
    const qint64 elapsed = timer.elapsed();
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, QStringLiteral("Connection refused"));
    QCOMPARE(f.sends(method), 4);
    // Four sends have three waits between them, and a refusal takes next to no time, so the
    // elapsed time is nearly all waiting. The lower bound fails if the waits are skipped or
    // shortened to under 5.9 s in total; the upper one leaves about 3 s for a slow machine.
    QVERIFY2(elapsed >= 5900 && elapsed < 9000, qPrintable(QString::number(elapsed)));
}

void TestRetry::timeoutThenSuccessIsASuccess() {
    // The script captures this counter by reference, so it is declared before the server and
    // outlives it.
    int calls = 0;
    ScriptedHttpServer server([&](const auto &) {
        Reply reply = Reply::json(R"({"ok":true})");
        if (++calls == 1)
            reply.action = Action::stall;
        return reply;
    });
    Fixture f;
    // The temporary module lives until the end of the full expression, and run() returns only once
    // the request has ended, so the module is still there for the second attempt.
    const auto result = run(f.module(server.url(), 300)->get(QStringLiteral("/api/x")));
    QVERIFY(result.isValue());
    QCOMPARE(result.value().value("ok", false), true);
    QCOMPARE(server.requests().size(), 2);
}

void TestRetry::errorStatusIsNotRetried() {
    ScriptedHttpServer server([](const auto &) { return Reply::text("bad request", 400); });
    Fixture f;
    const auto result = run(f.module(server.url())->get(QStringLiteral("/api/x")));
    QVERIFY(result.isFailure());
    // The failure's message is the body the server sent with the 400.
    QCOMPARE(result.failure().message, QStringLiteral("bad request"));
    // Whatever would go again (a wrongly retried write) is under way now.
    QVERIFY(httpSettled());
    QCOMPARE(server.requests().size(), 1);
}

void TestRetry::writeThatReachedTheServerIsNotSentAgain() {
    ScriptedHttpServer server([](const auto &) {
        // No body or status is set, because the client is meant to give up after 300 ms without an
        // answer.
        Reply reply;
        reply.action = Action::stall;
        return reply;
    });
    Fixture f;
    const auto result =
        run(f.module(server.url(), 300)
                ->post(QStringLiteral("/api/workspace"), nlohmann::ordered_json{{"name", "Lab"}}));
    QVERIFY(result.isFailure());
    QVERIFY2(result.failure().message.startsWith(QStringLiteral("TimeoutException: ")),
             qPrintable(result.failure().message));
    // Whatever would go again (a wrongly retried write) is under way now.
    QVERIFY(httpSettled());
    QCOMPARE(server.requests().size(), 1);
}

void TestRetry::resetReadIsRetried() {
    int calls = 0;
    ScriptedHttpServer server([&](const auto &) {
        Reply reply = Reply::json(R"({"ok":true})");
        // Only the first request is reset; any later one gets the JSON answer.
        if (++calls == 1)
            reply.action = Action::reset;
        return reply;
    });
    Fixture f;
    const auto result = run(f.module(server.url())->get(QStringLiteral("/api/x")));
    QVERIFY(result.isValue());
    QCOMPARE(server.requests().size(), 2);
}

QTEST_GUILESS_MAIN(TestRetry)
#include "tst_retry.moc"
