// Error mapping, answer parsing and headers of the HTTP modules, against a
// scripted server on 127.0.0.1.
#include "LogCapture.h"
#include "ScriptedHttpServer.h"

#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/failures/Result.h"
#include "core/network/http/HttpModule.h"
#include "core/network/http/HttpTransport.h"
#include "core/network/http/ReplyWatch.h"
#include "core/network/interceptors/AuthorizationInterceptor.h"
#include "core/network/interceptors/CustomRetryInterceptor.h"
#include "records/exceptions/AppException.h"

#include <QTest>

#include <functional>

using Reply = ScriptedHttpServer::Reply;
// Makes Reply usable as a column type in a Qt Test data table, which
// failureLinesKeepTheAddressSecretsOut_data() relies on. The macro has to stand outside any
// namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)

namespace {

// A value found nowhere else in the tests' traffic, so its presence in the captured log can only
// mean that the token was written there.
const QString kCanary = QStringLiteral("canary-7f3e91d2-token");

// The member order matters: capture and log are both built from logger, and members are
// initialised in the order of their declaration. Modules made here with a session end keep a
// pointer to the fixture, so it must outlive them and their requests.
struct Fixture {
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    LogCapture capture{logger};
    std::shared_ptr<Log> log = std::make_shared<Log>(logger);
    int endSessions = 0;
    bool lastPrompted = false;

    // Builds a module on a client of its own for baseUrl, with timeoutMs used for all three
    // time-outs. Without withSessionEnd the callback stays an empty std::function, which is how a
    // module with no session action is set up.
    std::shared_ptr<HttpModule> module(const QString &baseUrl, bool withSessionEnd, int timeoutMs = 50000) {
        auto client = HttpClient::init(HttpSetting{baseUrl, {timeoutMs, timeoutMs, timeoutMs}}, logger);
        client->unRegisterInterceptor<CustomRetryInterceptor>(); // mapping only; retries have their own tests
        HttpModule::EndSession end;
        if (withSessionEnd)
            end = [this](bool prompted) {
                // A counter rather than a flag, so that a test can tell one call from several.
                ++endSessions;
                lastPrompted = prompted;
            };
        return std::make_shared<HttpModule>(client, log, end);
    }
};

// Turns a coroutine into a plain call: toResult makes its outcome a Result, so tests check
// isValue() or isFailure(), and waitFor runs an event loop until the task is done. The task is
// moved in because it cannot be copied.
Result<nlohmann::json> run(QCoro::Task<nlohmann::json> task) {
    return QCoro::waitFor(toResult(std::move(task)));
}

} // namespace

// Qt Test calls a slot once for each row of the _data slot of the same name. The class has no
// fields, and each slot that sends requests makes its own Fixture, so counters and captured lines
// do not carry over from one row or test to the next.
class TestHttpModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorMapping_data();
    void errorMapping();
    void refusedConnectionGivesClientMessage();
    void unauthorizedEndsSessionOnlyWithAnAction_data();
    void unauthorizedEndsSessionOnlyWithAnAction();
    void unparsedAnswerIsWrapped_data();
    void unparsedAnswerIsWrapped();
    void authorizationHeaderBecomesToken();
    void tokenHeaderAndAppIdHeader();
    void noTokenMeansNoAuthorizationHeader();
    void jsonBodyKeepsOrderAndReals();
    void pathAndQueryAreEncoded();
    void answerOverCapFailsClearly();
    void tokenNeverFollowsARedirectElsewhere();
    void deeplyNestedAnswerDoesNotCrash();
    void largeAnswerIsDecodedWhole();
    void failureTextSaysWhatWentWrong_data();
    void failureTextSaysWhatWentWrong();
    void failureLinesKeepTheAddressSecretsOut_data();
    void failureLinesKeepTheAddressSecretsOut();
};

// Two groups of rows. With an error status, the body becomes the message only when it is a short,
// readable text; otherwise a sentence with the status takes its place. With status 200, each body
// fails to give the expected map and ends in the parse message. The word in parentheses is the
// same for every status, as these replies set no reason of their own.
void TestHttpModule::errorMapping_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain text error body is the message")
        << 400 << QByteArray("text/plain") << QByteArray("Phone number is not registered")
        << QStringLiteral("Phone number is not registered");
    // Three lines are still accepted and the line breaks are kept; the row with four lines further
    // down marks the other side of the limit.
    QTest::newRow("short message on three lines is shown as it stands")
        << 409 << QByteArray("text/plain") << QByteArray("Cannot save.\nThe list is locked.\nTry later.")
        << QStringLiteral("Cannot save.\nThe list is locked.\nTry later.");
    QTest::newRow("HTML error page gives the status")
        << 500 << QByteArray("text/html")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>500</title></head>\n<body><h1>Internal Server "
                      "Error</h1></body></html>")
        << QStringLiteral("The request failed with status 500 (Scripted).");
    // The content type claims plain text, so the markup has to be recognised from the body itself.
    QTest::newRow("one-line markup gives the status")
        << 502 << QByteArray("text/plain") << QByteArray("<b>Bad gateway</b>")
        << QStringLiteral("The request failed with status 502 (Scripted).");
    // Holds both angle brackets and must still be shown, so looking for "<" and ">" alone would
    // not do as a markup check.
    QTest::newRow("a comparison is not markup")
        << 400 << QByteArray("text/plain") << QByteArray("The fee must be < 1 and > 0.")
        << QStringLiteral("The fee must be < 1 and > 0.");
    // One line of 400 characters without markup, so its length is what rules it out.
    QTest::newRow("long trace gives the status")
        << 500 << QByteArray("text/plain") << QByteArray(400, 'x')
        << QStringLiteral("The request failed with status 500 (Scripted).");
    // Only 19 characters long but on four lines, so here the line count decides and not the
    // length.
    QTest::newRow("more than three lines gives the status")
        << 500 << QByteArray("text/plain") << QByteArray("at a\nat b\nat c\nat d")
        << QStringLiteral("The request failed with status 500 (Scripted).");
    QTest::newRow("empty error body gives the status")
        << 503 << QByteArray("text/plain") << QByteArray()
        << QStringLiteral("The request failed with status 503 (Scripted).");
    QTest::newRow("\"null\" error body gives the status")
        << 500 << QByteArray("text/plain") << QByteArray("null")
        << QStringLiteral("The request failed with status 500 (Scripted).");
    QTest::newRow("large HTML error page gives the status")
        << 500 << QByteArray("text/html") << "<html><body>" + QByteArray(1024 * 1024, 'x') + "</body></html>"
        << QStringLiteral("The request failed with status 500 (Scripted).");
    QTest::newRow("bare exception name gives the status")
        << 500 << QByteArray("text/plain") << QByteArray("java.lang.NullPointerException")
        << QStringLiteral("The request failed with status 500 (Scripted).");
    // The length 4 is given explicitly because the first byte is zero: without it the literal
    // would be read as a C string and the body would be empty.
    QTest::newRow("binary error body gives the status")
        << 503 << QByteArray("application/octet-stream") << QByteArray("\x00\x01\x02\x03", 4)
        << QStringLiteral("The request failed with status 503 (Scripted).");
    // The bytes ff and fe never occur in UTF-8, and c3 must be followed by a continuation byte,
    // which 28 is not.
    QTest::newRow("error text that is not UTF-8 gives the status")
        << 400 << QByteArray("text/plain") << QByteArray("\xff\xfe bad \xc3\x28 text")
        << QStringLiteral("The request failed with status 400 (Scripted).");
    // The closing brace is missing after a string of 1 MiB, so a large body must end in the same
    // message as the small broken one below.
    QTest::newRow("large broken JSON success body")
        << 200 << QByteArray("application/json") << "{\"a\":\"" + QByteArray(1024 * 1024, 'x') + "\""
        << QStringLiteral("There is something wrong while trying to parse the data!");
    // The "error" value is not picked out of a JSON body: "bad" does not appear in the expected
    // text.
    QTest::newRow("JSON error body gives the client's message")
        << 422 << QByteArray("application/json") << QByteArray(R"({"error":"bad"})")
        << QStringLiteral("The request failed with status 422 (Scripted).");
    QTest::newRow("broken JSON error body gives the client's message")
        << 500 << QByteArray("application/json") << QByteArray("{not json")
        << QStringLiteral("The request failed with status 500 (Scripted).");
    // Well-formed JSON still fails when its kind is wrong: the request asks for no list, so a map
    // is expected.
    QTest::newRow("list where a map was expected")
        << 200 << QByteArray("application/json") << QByteArray("[1,2]")
        << QStringLiteral("There is something wrong while trying to parse the data!");
    QTest::newRow("plain text where a map was expected")
        << 200 << QByteArray("text/plain") << QByteArray("ok")
        << QStringLiteral("There is something wrong while trying to parse the data!");
    QTest::newRow("broken JSON success body")
        << 200 << QByteArray("application/json") << QByteArray(R"({"a": tru)")
        << QStringLiteral("There is something wrong while trying to parse the data!");
    // Bad bytes inside a string fail the whole answer; they are not replaced and passed on.
    QTest::newRow("invalid UTF-8 inside JSON")
        << 200 << QByteArray("application/json") << QByteArray("{\"a\":\"\xff\xfe\"}")
        << QStringLiteral("There is something wrong while trying to parse the data!");
    // An empty body is not taken for an empty map. With canParseResponse off it would be accepted,
    // as unparsedAnswerIsWrapped() shows.
    QTest::newRow("empty success body where a map was expected")
        << 200 << QByteArray("application/json") << QByteArray()
        << QStringLiteral("There is something wrong while trying to parse the data!");
}

// Sends one GET per row and compares the failure text. The script reads the row's values by
// reference, which works because they are declared before the server and so outlive it.
void TestHttpModule::errorMapping() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    ScriptedHttpServer server([&](const auto &) { return Reply{status, body, contentType}; });
    Fixture f;
    const auto result = run(f.module(server.url(), true)->get(QStringLiteral("/api/x")));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, expected);
    // The module does have a session end, and no row uses status 401, so a call here would mean
    // that another error signs the user out.
    QCOMPARE(f.endSessions, 0);
}

// Covers a failure with no HTTP answer at all, so there is no status or body to build the text
// from: the message has to come from the connection error.
void TestHttpModule::refusedConnectionGivesClientMessage() {
    Fixture f;
    const auto result =
        run(f.module(ScriptedHttpServer::refusingUrl(), true)->post(QStringLiteral("/api/x")));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, QStringLiteral("Connection refused"));
    // The log line carries the kind of error, which the message for the user leaves out.
    QVERIFY(f.capture.contains(ConsoleLogger::prefix(LogType::fatal) +
                               QStringLiteral(" HttpError [connectionError]")));
}

// The two rows differ only in whether the module is given a session end, which stands for the
// difference between the main and the asset module.
void TestHttpModule::unauthorizedEndsSessionOnlyWithAnAction_data() {
    QTest::addColumn<bool>("withSessionEnd");
    QTest::newRow("main module") << true;
    QTest::newRow("asset module") << false;
}

// The body "expired" is short and readable and would be shown for another error status; a 401
// gives a fixed text instead, with or without a session end.
void TestHttpModule::unauthorizedEndsSessionOnlyWithAnAction() {
    QFETCH(bool, withSessionEnd);
    ScriptedHttpServer server([](const auto &) { return Reply::text("expired", 401); });
    Fixture f;
    const auto result = run(f.module(server.url(), withSessionEnd)->get(QStringLiteral("/api/x")));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, QStringLiteral("Unauthorized access"));
    // Exactly one call is expected, so ending the session twice for a single answer fails as well.
    QCOMPARE(f.endSessions, withSessionEnd ? 1 : 0);
    // Without a callback lastPrompted keeps its initial false; with one, the module must have
    // passed true.
    QCOMPARE(f.lastPrompted, withSessionEnd);
}

// The body ends up under "response" as a string when it is text, and as parsed JSON when the
// content type says so: [1] becomes a list and not the string "[1]".
void TestHttpModule::unparsedAnswerIsWrapped_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<std::string>("expected");
    QTest::newRow("empty body") << QByteArray() << QByteArray("text/plain")
                                << std::string(R"({"response":""})");
    QTest::newRow("text body") << QByteArray("sent") << QByteArray("text/plain")
                               << std::string(R"({"response":"sent"})");
    QTest::newRow("JSON list body") << QByteArray("[1]") << QByteArray("application/json")
                                    << std::string(R"({"response":[1]})");
}

void TestHttpModule::unparsedAnswerIsWrapped() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(std::string, expected);
    ScriptedHttpServer server([&](const auto &) { return Reply{200, body, contentType}; });
    Fixture f;
    PostOptions options;
    // With parsing required, the empty, text and list bodies would each fail with the parse
    // message, as the rows of errorMapping_data() show.
    options.canParseResponse = false;
    const auto result = run(f.module(server.url(), true)->post(QStringLiteral("/otp/send"), {}, options));
    QVERIFY(result.isValue());
    QCOMPARE(result.value().dump(), expected);
}

// A token sent in the answer's Authorization header is added to a map answer under "token", beside
// the body's own keys. A list has no place for such a key and must come back unchanged.
void TestHttpModule::authorizationHeaderBecomesToken() {
    ScriptedHttpServer server;
    Fixture f;
    auto module = f.module(server.url(), true);

    server.setScript([](const auto &) {
        Reply reply = Reply::json(R"({"id":"u1"})");
        // Lower case here and capitalised in the second script, since HTTP header names do not
        // depend on case.
        reply.headers.append({"authorization", kCanary.toUtf8()});
        return reply;
    });
    auto map = run(module->post(QStringLiteral("/auth/login"), nlohmann::ordered_json{{"phoneNum", "0100"}}));
    QVERIFY(map.isValue());
    QCOMPARE(map.value().value("token", ""), kCanary.toStdString());
    QCOMPARE(map.value().value("id", ""), std::string("u1"));

    server.setScript([](const auto &) {
        Reply reply = Reply::json(R"([{"id":"u1"}])");
        reply.headers.append({"Authorization", kCanary.toUtf8()});
        return reply;
    });
    // Expect::list is needed because the default is a map, and a list would then fail to parse.
    auto list = run(module->get(QStringLiteral("/api/list"), {}, {}, Expect::list));
    QVERIFY(list.isValue());
    QCOMPARE(list.value().dump(), std::string(R"([{"id":"u1"}])"));
    QVERIFY2(!f.capture.contains(kCanary), "the session token reached the log");
}

// Sends one request through each module to the same server, so the recorded requests show which
// headers belong to which: the token only on the main module's, appId only on the asset module's.
void TestHttpModule::tokenHeaderAndAppIdHeader() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{}"); });
    Fixture f;
    auto main = f.module(server.url(), true);
    main->client()->registerInterceptor(std::make_shared<AuthorizationInterceptor>(
        []() -> QCoro::Task<std::optional<QString>> { co_return kCanary; }));
    QVERIFY(run(main->get(QStringLiteral("/api/me"))).isValue());

    // Set before the asset module is built, since its constructor takes only the log and no
    // address.
    Env::overrideAssetUrl(server.url());
    auto asset = std::make_shared<TarvexAssetHttpModule>(f.log);
    QVERIFY(run(asset->post(QStringLiteral("/otp/send/100"))).isValue());

    // Checked before the list is indexed: a failed QCOMPARE leaves the test, so requests()[1] is
    // not reached when a request is missing.
    QCOMPARE(server.requests().size(), 2);
    const auto &first = server.requests()[0];
    QCOMPARE(first.header("Authorization"), kCanary.toUtf8());
    QVERIFY(!first.hasHeader("appId"));
    const auto &second = server.requests()[1];
    QVERIFY(!second.hasHeader("Authorization"));
    QCOMPARE(second.header("appId"), Env::adminAppId().toUtf8());
    QVERIFY2(!f.capture.contains(kCanary), "the session token reached the log");
}

void TestHttpModule::noTokenMeansNoAuthorizationHeader() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{}"); });
    Fixture f;
    auto module = f.module(server.url(), true);
    module->client()->registerInterceptor(std::make_shared<AuthorizationInterceptor>(
        []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }));
    // The caller passes an old header on purpose. When the token source gives nothing, the
    // interceptor must remove this one too, not merely refrain from adding its own.
    HttpHeaders headers{{"Authorization", "stale"}};
    QVERIFY(run(module->get(QStringLiteral("/api/me"), headers)).isValue());
    QVERIFY(!server.requests().constFirst().hasHeader("Authorization"));
}

void TestHttpModule::jsonBodyKeepsOrderAndReals() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{}"); });
    Fixture f;
    // ordered_json keeps the order of insertion, while plain nlohmann::json sorts its keys and
    // would send active, resourceId, verified.
    nlohmann::ordered_json body;
    body["resourceId"] = "w1";
    // A real with a whole value must go out as 1.0; written as 1 it would reach the server as an
    // integer.
    body["verified"] = 1.0;
    body["active"] = true;
    QVERIFY(run(f.module(server.url(), true)->post(QStringLiteral("/api/workspace/change-activation"), body))
                .isValue());
    const auto &request = server.requests().constFirst();
    QCOMPARE(request.body, QByteArray(R"({"resourceId":"w1","verified":1.0,"active":true})"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
}

void TestHttpModule::pathAndQueryAreEncoded() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{}"); });
    Fixture f;
    // The name holds characters with a meaning in a URL: a bare & would start another parameter
    // and a bare # would end the query. They must arrive as %26, %3D, %20 and %23, with name still
    // ahead of page.
    const QueryParams query{{QStringLiteral("name"), QStringLiteral("a&b=c d#e")},
                            {QStringLiteral("page"), QStringLiteral("0")}};
    QVERIFY(
        run(f.module(server.url(), true)->get(QStringLiteral("/api/analysis/search"), {}, query)).isValue());
    QCOMPARE(server.requests().constFirst().target,
             QByteArray("/api/analysis/search?name=a%26b%3Dc%20d%23e&page=0"));
}

void TestHttpModule::answerOverCapFailsClearly() {
    ScriptedHttpServer server([](const auto &) {
        Reply reply = Reply::json(QByteArray(4096, ' '));
        // Only 4096 bytes are supplied while 100 MiB are announced, so the refusal has to come
        // from the declared length and not from counting what arrives.
        reply.declaredLength = 100LL * 1024 * 1024;
        return reply;
    });
    Fixture f;
    const auto result = run(f.module(server.url(), true)->get(QStringLiteral("/api/big")));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, QStringLiteral("The answer is larger than 64 MiB and was not read."));
}

// The second server would answer with a valid map, so following the redirect would show up as a
// success. The expected outcome is a failure, one request at the first server and none at the
// other.
void TestHttpModule::tokenNeverFollowsARedirectElsewhere() {
    ScriptedHttpServer elsewhere([](const auto &) { return Reply::json("{}"); });
    ScriptedHttpServer server([&](const auto &) {
        Reply reply = Reply::text("moved", 302);
        reply.headers.append({"Location", (elsewhere.url() + QStringLiteral("/api/me")).toUtf8()});
        return reply;
    });
    Fixture f;
    auto module = f.module(server.url(), true);
    module->client()->registerInterceptor(std::make_shared<AuthorizationInterceptor>(
        []() -> QCoro::Task<std::optional<QString>> { co_return kCanary; }));
    const auto result = run(module->get(QStringLiteral("/api/me")));
    QVERIFY(result.isFailure());
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(elsewhere.requests().isEmpty());
}

void TestHttpModule::deeplyNestedAnswerDoesNotCrash() {
    // Balanced brackets, so the text is well-formed JSON and only its depth of 200000 is extreme.
    // A parser or destructor that recurses once per level could exhaust the stack on it.
    const QByteArray nested = QByteArray(200000, '[') + QByteArray(200000, ']');
    ScriptedHttpServer server([&](const auto &) { return Reply::json(nested); });
    Fixture f;
    auto module = f.module(server.url(), true);
    const auto deep = run(module->get(QStringLiteral("/api/deep")));
    QVERIFY(deep.isFailure());
    QCOMPARE(deep.failure().message,
             QStringLiteral("There is something wrong while trying to parse the data!"));

    // Brackets inside strings are data, not nesting.
    const QByteArray bracketsInText = "{\"name\":\"" + QByteArray(2000, '[') + "\\\"{\"}";
    // The escaped quote before the brace matters: a depth count that took it for the end of the
    // string would go on to count the brace as nesting.
    server.setScript([&](const auto &) { return Reply::json(bracketsInText); });
    const auto text = run(module->get(QStringLiteral("/api/text")));
    QVERIFY(text.isValue());
    // 2000 brackets, one quote and one brace make 2002; the backslash is only the escape and is
    // not part of the value.
    QCOMPARE(text.value()["name"].get<std::string>().size(), std::size_t(2002));
}

// Provides a QCoreApplication, and with it event handling, without needing a display. The moc
// include that follows is required because the Q_OBJECT class is defined in this .cpp; the slots
// defined below it are ordinary member definitions and may come later.
QTEST_GUILESS_MAIN(TestHttpModule)
#include "tst_http_module.moc"

void TestHttpModule::failureTextSaysWhatWentWrong_data() {
    // Each row stores a function that throws, so the exception is raised and caught within the
    // test itself and errorText() sees it as a live one.
    QTest::addColumn<std::function<void()>>("fail");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a sentence stands")
        << std::function<void()>([] { throw std::runtime_error("The file is gone."); })
        << QStringLiteral("The file is gone.");
    QTest::newRow("empty text") << std::function<void()>([] { throw std::runtime_error(""); })
                                << QStringLiteral("Something went wrong, and the error said nothing more.");
    QTest::newRow("null") << std::function<void()>([] { throw std::runtime_error("null"); })
                          << QStringLiteral("Something went wrong, and the error said nothing more.");
    // Calling an empty std::function throws std::bad_function_call, whose text is a name and no
    // sentence. The name is kept in parentheses inside a readable sentence.
    QTest::newRow("bare class name") << std::function<void()>([] {
        std::function<void()> empty;
        empty();
    }) << QStringLiteral("Something went wrong inside the console (bad_function_call).");
    QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                   << QStringLiteral("There was not enough memory to finish the operation.");
    // An int has no what() to ask, so it must end in the same text as an empty message.
    QTest::newRow("not an exception")
        << std::function<void()>([] { throw 42; })
        << QStringLiteral("Something went wrong, and the error said nothing more.");
}

void TestHttpModule::failureTextSaysWhatWentWrong() {
    QFETCH(std::function<void()>, fail);
    QFETCH(QString, expected);
    try {
        fail();
        // Reached only when fail() returns normally; without it, a row that throws nothing would
        // pass unnoticed.
        QFAIL("the case did not throw");
    } catch (...) {
        // current_exception() has to be called inside the handler, where it also holds things that
        // do not derive from std::exception, such as the 42.
        QCOMPARE(errorText(std::current_exception()), expected);
    }
}

// Answers above the size decoded on a worker thread, read from the reply in
// several pieces, come back whole.
void TestHttpModule::largeAnswerIsDecodedWhole() {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i)
        rows.push_back({{"id", i}, {"name", "row " + std::to_string(i)}});
    // Plain json sorts its keys, both here and when the answer is parsed, which is why the dump at
    // the end can be compared with this text byte for byte. The totalElements value is only data
    // and need not match the number of rows.
    const std::string body = nlohmann::json{{"content", rows}, {"totalElements", 40000}}.dump();
    // These two checks guard the test itself: if either limit is raised above the size of the
    // body, the test fails here and does not quietly take the path for small answers.
    QVERIFY(qint64(body.size()) > HttpTransport::kDecodeOffThreadBytes);
    QVERIFY(qint64(body.size()) > 2 * ReplyWatch::kStreamReadAheadBytes);
    ScriptedHttpServer server([&](const auto &) {
        return Reply{200, QByteArray::fromStdString(body), QByteArray("application/json")};
    });
    Fixture f;
    const auto result = run(f.module(server.url(), true)->get(QStringLiteral("/api/x")));
    QVERIFY(result.isValue());
    QCOMPARE(result.value()["content"].size(), size_t(100000));
    // The last row is looked at on its own, since a lost or repeated piece would show at the end
    // of the list.
    QCOMPARE(result.value()["content"][99999]["name"].get<std::string>(), std::string("row 99999"));
    QCOMPARE(result.value().dump(), body);
}

// Three different ways to fail: an error status, well-formed JSON of the wrong kind, and a
// connection cut without an answer. Expect is stored as an int and cast back in the test.
void TestHttpModule::failureLinesKeepTheAddressSecretsOut_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("expect");
    QTest::newRow("error status") << Reply::text("Wrong code", 400) << int(Expect::map);
    QTest::newRow("answer of another kind") << Reply::json("[1]") << int(Expect::map);
    Reply reset;
    reset.action = ScriptedHttpServer::Action::reset;
    QTest::newRow("connection reset") << reset << int(Expect::map);
}

// The one-time code travels in the query of the verification; the lines
// written about a failed request name the address without it.
void TestHttpModule::failureLinesKeepTheAddressSecretsOut() {
    QFETCH(Reply, reply);
    QFETCH(int, expect);
    ScriptedHttpServer server([reply](const auto &) { return reply; });
    Fixture f;
    PostOptions options;
    // The value of pinCode is a number used nowhere else in the request, so finding it in the log
    // means that the query was written out.
    options.query = {{QStringLiteral("countryCode"), QStringLiteral("20")},
                     {QStringLiteral("pinCode"), QStringLiteral("918273")}};
    options.expect = Expect(expect);
    const auto result =
        run(f.module(server.url(), true)->post(QStringLiteral("/otp/verify/1000000001"), {}, options));
    QVERIFY(result.isFailure());
    // Requires the path to be in the log first, which proves that a line about the failure was
    // written; otherwise the next check would also pass on an empty log.
    QVERIFY2(f.capture.contains(QStringLiteral("/otp/verify/1000000001")), qPrintable(f.capture.all()));
    QVERIFY2(!f.capture.contains(QStringLiteral("918273")), qPrintable(f.capture.all()));
}
