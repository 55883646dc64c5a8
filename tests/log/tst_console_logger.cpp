// Level prefixes of the console logger and what the request log may show.
#include "LogCapture.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/log/Log.h"
#include "core/log/LogRedactor.h"
#include "core/network/interceptors/RequestLoggerInterceptor.h"
#include "records/exceptions/AppException.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTimer>

#include <QTest>

// Runs logging code against a real ConsoleLogger, with a LogCapture attached to collect the lines
// it writes, and compares those lines. The redaction tests skip the logger and examine the text
// LogRedactor returns. The last tests drive coroutines, a detached task or the request
// interceptor, and then read what reached the capture. The service locator is shared by the whole
// process, so the test that registers a logger there resets it before and after each row.
class TestConsoleLogger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prefixesArePaddedToTheLongest_data();
    void prefixesArePaddedToTheLongest();
    void logModuleDefaultsToDebug();
    void secretsAreRedacted_data();
    void secretsAreRedacted();
    void largeAndDeepBodiesAreCut();
    void detachedTaskFailuresAreLogged_data();
    void detachedTaskFailuresAreLogged();
    void requestLogHidesTheOneTimeCode_data();
    void requestLogHidesTheOneTimeCode();
};

// Names are padded on the left to the 10 characters of "FatalError", so the dashes line up:
// "Warning" gets 3 blanks and "Log", the name shown for debug, gets 7.
void TestConsoleLogger::prefixesArePaddedToTheLongest_data() {
    QTest::addColumn<LogType>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("trace") << LogType::trace << QStringLiteral("     Trace - m");
    QTest::newRow("debug") << LogType::debug << QStringLiteral("       Log - m");
    QTest::newRow("info") << LogType::info << QStringLiteral("      Info - m");
    QTest::newRow("warning") << LogType::warning << QStringLiteral("   Warning - m");
    QTest::newRow("error") << LogType::error << QStringLiteral("     Error - m");
    QTest::newRow("fatal") << LogType::fatal << QStringLiteral("FatalError - m");
}

void TestConsoleLogger::prefixesArePaddedToTheLongest() {
    QFETCH(LogType, type);
    QFETCH(QString, line);
    auto logger = std::make_shared<ConsoleLogger>();
    // The capture is attached before anything is logged, so that it sees the line.
    LogCapture capture(logger);
    logger->log(type, QStringLiteral("m"));
    QCOMPARE(capture.lines(), QStringList{line});
}

void TestConsoleLogger::logModuleDefaultsToDebug() {
    auto logger = std::make_shared<ConsoleLogger>();
    LogCapture capture(logger);
    // No level is passed, so the prefix shows which one the module picks.
    Log(logger).console(QStringLiteral("hello"));
    QCOMPARE(capture.lines(), QStringList{QStringLiteral("       Log - hello")});
}

// The redactor runs while the table is built: each cell already holds the text that would be
// logged, and the test slot only searches it. The rows cover headers, JSON, form fields and query
// entries.
void TestConsoleLogger::secretsAreRedacted_data() {
    QTest::addColumn<QString>("logged");
    const QByteArray secret = "s3cr3t-canary";
    HttpHeaders headers{{"Authorization", secret}, {"appId", "txp"}};
    QTest::newRow("Authorization header") << LogRedactor::headers(headers);
    HttpHeaders lower{{"authorization", secret}};
    QTest::newRow("authorization answer header") << LogRedactor::headers(lower);
    // One key is nested and spelled "Token", so the match must ignore case and go below the top
    // level.
    nlohmann::json body =
        nlohmann::json::parse(R"({"id":"u1","token":"s3cr3t-canary","nested":{"Token":"s3cr3t-canary"}})");
    QTest::newRow("token entries at any depth") << LogRedactor::json(body);
    QTest::newRow("token form field")
        << LogRedactor::body(FormFieldsBody{{{QStringLiteral("token"), QString::fromLatin1(secret)}}});
    // What names a person or a user's file, in each kind of body and query.
    nlohmann::json person = nlohmann::json::parse(
        R"({"id":"u1","users":[{"userName":"s3cr3t-canary","PhoneNumber":"s3cr3t-canary"}]})");
    QTest::newRow("user name and phone entries in a list") << LogRedactor::json(person);
    QTest::newRow("file name form field")
        << LogRedactor::body(FormFieldsBody{{{QStringLiteral("fileName"), QString::fromLatin1(secret)}}});
    QTest::newRow("phone query entry") << LogRedactor::url(
        QUrl(QStringLiteral("http://127.0.0.1:8080/api/users?page=0&phone=s3cr3t-canary")));
    QTest::newRow("path query entry")
        << LogRedactor::url(QUrl(QStringLiteral("http://127.0.0.1:8080/api/files?path=/home/s3cr3t-canary")));
}

void TestConsoleLogger::secretsAreRedacted() {
    QFETCH(QString, logged);
    QVERIFY2(!logged.contains(QStringLiteral("s3cr3t-canary")), qPrintable(logged));
    // The missing secret alone would also hold for an empty text; the marker shows that the entry
    // was kept and only its value replaced.
    QVERIFY2(logged.contains(QStringLiteral("<redacted>")), qPrintable(logged));
}

void TestConsoleLogger::largeAndDeepBodiesAreCut() {
    nlohmann::json deep = nlohmann::json::array();
    // Each turn wraps the array once more, giving 51 levels. Written in full that is 51 opening
    // and 51 closing brackets, 102 characters, so a size below 100 proves the cut.
    for (int i = 0; i < 50; ++i)
        deep = nlohmann::json::array({deep});
    const QString deepText = LogRedactor::json(deep);
    QVERIFY(deepText.contains(QStringLiteral("[...]")));
    QVERIFY(deepText.size() < 100);

    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i)
        wide.push_back(i);
    const QString wideText = LogRedactor::json(wide);
    QVERIFY(wideText.endsWith(QStringLiteral("... (cut)")));
    // The allowance of 20 leaves room for the cut marker, which is added after the text has been
    // shortened.
    QVERIFY(wideText.size() <= LogRedactor::kMaxChars + 20);
}

namespace {

// Fails at once, or after waiting for the event loop.
QCoro::Task<void> failing(bool afterAnAwait) {
    // Without the wait the exception is already stored in the task when the caller receives it;
    // with the wait the task is still suspended then and fails later, from the event loop.
    if (afterAnAwait) {
        QTimer timer;
        timer.start(1);
        co_await &timer;
    }
    throw AppException(QStringLiteral("the server went away"));
}

QCoro::Task<int> failingWithAValue() {
    throw AppException(QStringLiteral("the server went away"));
    // Never reached, but co_return makes this function a coroutine. Without it the exception would
    // leave the call itself instead of being stored in the task.
    co_return 1;
}

// The verify request as the sign-in data source sends it.
HttpRequest verifyRequest() {
    HttpRequest request;
    request.method = "POST";
    request.baseUrl = QStringLiteral("http://127.0.0.1:8080");
    request.path = QStringLiteral("/otp/verify/1000000001");
    // The pinCode value is the one that must not be logged; countryCode stands beside it to show
    // that other query entries remain.
    request.query = {{QStringLiteral("countryCode"), QStringLiteral("+20")},
                     {QStringLiteral("pinCode"), QStringLiteral("918273")}};
    return request;
}

} // namespace

// Task 0 throws at once, 1 throws after an await, and 2 is the task that returns a value. The flag
// selects the startDetached call without a logger argument, which has to find one in the registry.
void TestConsoleLogger::detachedTaskFailuresAreLogged_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<bool>("registryLogger");
    QTest::newRow("throws at once, given logger") << 0 << false;
    QTest::newRow("throws after an await, given logger") << 1 << false;
    QTest::newRow("throws after an await, registry's logger") << 1 << true;
    QTest::newRow("task with a value, registry's logger") << 2 << true;
}

void TestConsoleLogger::detachedTaskFailuresAreLogged() {
    QFETCH(int, task);
    QFETCH(bool, registryLogger);
    auto logger = std::make_shared<ConsoleLogger>();
    LogCapture capture(logger);
    // Drops whatever was registered before, so a row with a given logger cannot pass by way of the
    // registry.
    serviceLocator().reset();
    if (registryLogger)
        serviceLocator().registerSingleton<ConsoleLogger>(logger);
    const QString what = QStringLiteral("Saving the profile");
    if (task == 2)
        startDetached(failingWithAValue(), what);
    else if (registryLogger)
        startDetached(failing(task == 1), what);
    else
        startDetached(failing(task == 1), logger, what);
    // A failure after an await arrives only once the event loop has run, so the line is waited
    // for. The count also rules out a failure reported twice.
    QTRY_COMPARE(capture.lines().size(), 1);
    QVERIFY2(capture.lines().front().startsWith(QStringLiteral("     Error - Saving the profile failed: ")),
             qPrintable(capture.lines().front()));
    QVERIFY2(capture.lines().front().contains(QStringLiteral("the server went away")),
             qPrintable(capture.lines().front()));
    // Releases this row's logger from the registry so that later tests do not find it.
    serviceLocator().reset();
}

void TestConsoleLogger::requestLogHidesTheOneTimeCode_data() {
    QTest::addColumn<int>("stage");
    QTest::newRow("request") << 0;
    QTest::newRow("answer") << 1;
    QTest::newRow("error") << 2;
}

// The same request passes through one interceptor hook per row, since each hook writes the address
// on its own. The answer is built for every row but used only by the answer and error stages.
void TestConsoleLogger::requestLogHidesTheOneTimeCode() {
    QFETCH(int, stage);
    auto logger = std::make_shared<ConsoleLogger>();
    LogCapture capture(logger);
    RequestLoggerInterceptor interceptor(logger);
    HttpRequest request = verifyRequest();
    HttpResponse answer;
    answer.statusCode = 400;
    answer.data = nlohmann::json::parse(R"({"message":"wrong code"})");
    // waitFor runs the event loop until the coroutine ends, so the line is written before it is
    // read; onResponse is an ordinary call.
    if (stage == 0)
        QCoro::waitFor(interceptor.onRequest(request));
    else if (stage == 1)
        interceptor.onResponse(request, answer);
    else
        QCoro::waitFor(interceptor.onError(
            HttpError(HttpErrorKind::badResponse, QStringLiteral("wrong code"), request, answer)));
    const QString logged = capture.all();
    QVERIFY2(!logged.contains(QStringLiteral("918273")), qPrintable(logged));
    // The rest of the address stays readable.
    QVERIFY2(logged.contains(QStringLiteral("http://127.0.0.1:8080/otp/verify/1000000001?countryCode=+20&"
                                            "pinCode=<redacted>")),
             qPrintable(logged));
}

// No widgets are used, so a core application is enough: it provides the event loop for the timer
// and the coroutines without needing a display.
QTEST_GUILESS_MAIN(TestConsoleLogger)
#include "tst_console_logger.moc"
