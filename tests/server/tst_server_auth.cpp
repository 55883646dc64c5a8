// Sessions and one-time codes of txp-server: which tokens open the platform
// API and the workbooks, how codes are used up, locked and rate limited,
// who may manage which platform users, and that no secret reaches the log.
#include "RawClient.h"
#include "ServerProcess.h"

#include "core/controllers/auth/LoginController.h"
#include "core/utils/validators/MyPhoneNumberValidator.h"

#include <QRegularExpression>

#include <QTest>
#include <QThread>

#include <map>

#include <nlohmann/json.hpp>

namespace {

// Demo platform users by type (the demo data is the same on every start).
const std::string kSuperAdmin = "01000000001";
const std::string kAdmin = "01000000006";
const std::string kSortingAgent = "01000000003";
const std::string kDelivery = "01000000004";

// A plain aggregate, so that a test can write a call in place, as in {"GET", "/api/roles"}.
struct Call {
    const char *method;
    const char *path;
};

// One request of every path family the console uses, and an unknown one.
const Call kGuardedCalls[] = {
    {"GET", "/api/admin/workspaces?page=0&size=5"},
    {"GET", "/api/admin/workspaces/some-id"},
    {"PUT", "/api/admin/workspaces/change-verify"},
    {"GET", "/api/admin/workspaces/user?userId=x"},
    {"GET", "/api/workspace/search?query=a"},
    {"POST", "/api/workspace"},
    {"GET", "/api/branches/all?page=0"},
    {"POST", "/api/branches"},
    {"GET", "/api/roles"},
    {"GET", "/api/responsibilities/all-users"},
    {"PUT", "/api/lab-user/access"},
    {"GET", "/api/orders?page=0"},
    {"POST", "/api/admin/orders/export"},
    {"GET", "/api/price-list?workspaceId=x"},
    {"GET", "/api/price-list-tests?priceListId=x&page=0"},
    {"GET", "/api/analysis/all?page=0"},
    {"PUT", "/api/analysis"},
    {"GET", "/api/manage/users/all"},
    {"POST", "/api/manage/users"},
    {"PUT", "/api/users"},
    {"POST", "/excel/export"},
    {"POST", "/excel/import"},
    {"GET", "/api/no-such-family"},
};

// An empty token sends no Authorization header at all, which is how the "no token" case is made.
// Any method other than GET or PUT goes out as a POST, so a new method in the table needs its own
// branch here. A request without an answer gives -1, which no HTTP status can equal.
int send(RawClient &client, const Call &call, const std::string &token) {
    httplib::Headers headers;
    if (!token.empty())
        headers = RawClient::bearer(token);
    const std::string method = call.method;
    httplib::Result answer = method == "GET" ? client.http().Get(call.path, headers)
                             : method == "PUT"
                                 ? client.http().Put(call.path, headers, "{}", "application/json")
                                 : client.http().Post(call.path, headers, "{}", "application/json");
    return answer ? answer->status : -1;
}

// Higher numbers have authority over lower ones. DELIVERY has no branch of its own and falls to 0,
// as would a misspelt type.
int rankOf(const std::string &type) {
    return type == "SUPER_ADMIN" ? 3 : type == "ADMIN" ? 2 : type == "SORTING_AGENT" ? 1 : 0;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share two servers, so what one
// slot does to a user is still there for the next. Slots that use up a code allowance or switch a
// user off therefore take phone numbers that no other slot uses. Keep this in mind when adding or
// moving a slot.
class TestServerAuth : public QObject {
    Q_OBJECT

private:
    // Started in initTestCase rather than with the object, so that a server that fails to start is
    // reported as a test failure with its output.
    std::unique_ptr<ServerProcess> m_server;
    // Sessions of this one end after a second.
    std::unique_ptr<ServerProcess> m_shortSessions;
    // Tokens collected along the way, for the last slot to look for in the server logs. A new test
    // that obtains a token should add it here.
    QStringList m_secrets;
    // One session per caller: sending codes is rate limited.
    std::map<std::string, std::string> m_sessions;

    // The first call for a phone signs in and later calls return the stored token. A failed
    // sign-in stores an empty string, so the next call tries again. The key is the phone alone, so
    // pass only clients of m_server: a token from one server means nothing to the other. Repeated
    // entries in m_secrets do no harm, as they are only searched for.
    std::string sessionOf(RawClient &client, const std::string &phone) {
        auto &token = m_sessions[phone];
        if (token.empty())
            token = client.session(phone);
        m_secrets << QString::fromStdString(token);
        return token;
    }

private slots:
    // A failed check here makes Qt Test skip the other slots, so they can rely on both servers
    // being ready.
    void initTestCase() {
        m_server = std::make_unique<ServerProcess>();
        m_shortSessions = std::make_unique<ServerProcess>(QStringList{"--session-seconds", "1"});
        QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
        QVERIFY2(m_shortSessions->isReady(), qPrintable(m_shortSessions->output()));
    }

    // The numbers the server prints are typed into the login page as printed:
    // its phone rule takes them, and what the console then sends signs in.
    void printedDemoNumbersAreWhatTheLoginPageTakes_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("administrator") << "demo administrator";
        QTest::newRow("incomplete profile") << "incomplete profile user";
    }
    void printedDemoNumbersAreWhatTheLoginPageTakes() {
        QFETCH(QString, label);
        // The label is the text printed before the number: "demo administrator: " followed by a
        // run of characters without spaces, which is captured. Changing the wording of the
        // server's output breaks this match.
        const auto printed = QRegularExpression(label + QStringLiteral(": (\\S+)")).match(m_server->output());
        QVERIFY2(printed.hasMatch(), qPrintable(m_server->output()));
        const QString typed = printed.captured(1);
        const PhoneNumber phone{QStringLiteral("EG"), QStringLiteral("+20"), typed};
        const MyPhoneNumberValidator rule(LoginController::kPhoneDigits);
        // The validator returns an error or nothing, so nullopt means that the number was
        // accepted.
        QCOMPARE(rule.validate(phone, true), std::nullopt);
        RawClient client(*m_server);
        const std::string sent = LoginController::nationalForm(phone.completeNumber()).toStdString();
        QVERIFY2(client.login(sent).has_value(), sent.c_str());
    }

    void onlyAVerifiedUnexpiredTokenOpensTheApi_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no token") << "none" << false;
        QTest::newRow("unverified") << "unverified" << false;
        QTest::newRow("expired") << "expired" << false;
        QTest::newRow("forged") << "forged" << false;
        QTest::newRow("bearer prefix of a forged one") << "forgedBearer" << false;
        QTest::newRow("verified") << "verified" << true;
    }
    void onlyAVerifiedUnexpiredTokenOpensTheApi() {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        // Only the expired case talks to the server with one-second sessions. The others use the
        // normal one, where a session cannot run out halfway through the list of calls.
        RawClient client(kind == "expired" ? *m_shortSessions : *m_server);
        std::string token;
        if (kind == "unverified") {
            // The token comes from login alone, with no code sent or verified, so it is a real
            // token that must still open nothing.
            token = client.login(kSuperAdmin).value_or("");
            QVERIFY(!token.empty());
        } else if (kind == "expired") {
            token = client.session(kSuperAdmin);
            QVERIFY(!token.empty());
            // Half a second longer than the session lasts, so the token has ended before the first
            // guarded call.
            QThread::msleep(1500);
        } else if (kind == "forged") {
            token = "0123456789abcdef0123456789abcdef";
        } else if (kind == "forgedBearer") {
            token = "Bearer 0123456789abcdef0123456789abcdef";
        } else if (kind == "verified") {
            token = client.session(kSuperAdmin);
            QVERIFY(!token.empty());
        }
        m_secrets << QString::fromStdString(token);
        for (const Call &call : kGuardedCalls) {
            const int status = send(client, call, token);
            const QString what = QStringLiteral("%1 %2 answered %3").arg(call.method, call.path).arg(status);
            // This comes first because a lost connection gives -1, which the next check would take
            // for an opened API, being different from 401.
            QVERIFY2(status > 0, qPrintable(what));
            // With opens true, anything but 401 passes: a 400 for the empty body or a 404 for the
            // made-up id still shows that the token was accepted. With opens false, the answer
            // must be exactly 401, even for the unknown path, so a caller without a session cannot
            // learn which paths exist.
            QVERIFY2((status == 401) != opens, qPrintable(what));
        }
    }

    void theApplicationIdIsChecked_data() {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("header");
        QTest::newRow("sign-in") << std::string("/auth/login") << std::string("PackageID");
        // The number is written without its first 0, as RawClient::otpPath does. That helper is
        // private and its callers add the right header, so the paths are spelled out here.
        QTest::newRow("send code") << std::string("/otp/send/1000000001?countryCode=20")
                                   << std::string("appId");
        QTest::newRow("verify code") << std::string("/otp/verify/1000000001?countryCode=20&pinCode=123456")
                                     << std::string("appId");
        QTest::newRow("upload") << std::string("/storage/upload_file") << std::string("appId");
    }
    void theApplicationIdIsChecked() {
        QFETCH(std::string, path);
        QFETCH(std::string, header);
        RawClient client(*m_server);
        // The empty string stands for leaving the header out, and the other value for sending a
        // wrong one. Both must get the same refusal.
        for (const std::string &appId : {std::string(), std::string("another.app")}) {
            httplib::Headers headers;
            if (!appId.empty())
                headers.emplace(header, appId);
            const auto answer =
                client.http().Post(path, headers, R"({"phoneNum":"01000000001"})", "application/json");
            QVERIFY(answer);
            QCOMPARE(answer->status, 403);
            QCOMPARE(answer->body, std::string("This application is not allowed to use the service."));
        }
    }

    void aCodeIsUsedOnce() {
        RawClient client(*m_server);
        const auto token = client.login(kSortingAgent);
        QVERIFY(token);
        m_secrets << QString::fromStdString(*token);
        QCOMPARE(client.sendCode(kSortingAgent), 200);
        QCOMPARE(client.verifyCode(kSortingAgent, ServerProcess::kCode), 200);
        // verifyCode gives the code in the body, or -1 when the HTTP status is not 200, so this
        // accepts either form of refusal.
        QVERIFY(client.verifyCode(kSortingAgent, ServerProcess::kCode) != 200);
        // A second sign-in cannot ride on the code that was already used.
        const auto second = client.login(kSortingAgent);
        QVERIFY(second);
        QVERIFY(client.verifyCode(kSortingAgent, ServerProcess::kCode) != 200);
        // The newer token stays shut because its code was refused, while the first session goes on
        // working: a later login for the same number does not end it.
        QCOMPARE(send(client, {"GET", "/api/roles"}, *second), 401);
        QCOMPARE(send(client, {"GET", "/api/roles"}, *token), 200);
    }

    void tenWrongCodesLockTheNumberUntilANewCode() {
        RawClient client(*m_server);
        const auto token = client.login(kDelivery);
        QVERIFY(token);
        QCOMPARE(client.sendCode(kDelivery), 200);
        // The results here are codes from the body of an HTTP 200 answer, since verifyCode turns
        // any other status into -1. Wrong attempts 1 to 9 give 400, and the tenth itself already
        // reports the lock with 423.
        for (int attempt = 1; attempt <= 9; ++attempt)
            QCOMPARE(client.verifyCode(kDelivery, "000000"), 400);
        QCOMPARE(client.verifyCode(kDelivery, "000000"), 423);
        // Locked: even the right code is refused and the token stays shut.
        QCOMPARE(client.verifyCode(kDelivery, ServerProcess::kCode), 423);
        QCOMPARE(send(client, {"GET", "/api/roles"}, *token), 401);
        // A new code lifts the lock, and verifying it opens the token issued before the lock,
        // without another login.
        QCOMPARE(client.sendCode(kDelivery), 200);
        QCOMPARE(client.verifyCode(kDelivery, ServerProcess::kCode), 200);
        QCOMPARE(send(client, {"GET", "/api/roles"}, *token), 200);
    }

    void sendingCodesIsRateLimited() {
        // This number is used by no other slot, because it cannot get another code once the limit
        // is reached. Slots that share a number must stay within five sends between them.
        const std::string phone = "01000000010";
        RawClient client(*m_server);
        QVERIFY(client.login(phone));
        for (int send = 1; send <= 5; ++send)
            QCOMPARE(client.sendCode(phone), 200);
        QCOMPARE(client.sendCode(phone), 429);
    }

    void platformUsersAreCreatedBelowOnesOwnRankOrByASuperAdmin_data() {
        QTest::addColumn<std::string>("caller");
        QTest::addColumn<std::string>("callerType");
        QTest::addColumn<std::string>("targetType");
        const std::pair<std::string, std::string> callers[] = {{kSuperAdmin, "SUPER_ADMIN"},
                                                               {kAdmin, "ADMIN"},
                                                               {kSortingAgent, "SORTING_AGENT"},
                                                               {kDelivery, "DELIVERY"}};
        // Four callers times four target types give 16 rows. The caller's type travels with the
        // phone, so the test can work out the expected answer without asking the server.
        for (const auto &[phone, type] : callers) {
            for (const char *target : {"SUPER_ADMIN", "ADMIN", "SORTING_AGENT", "DELIVERY"})
                QTest::addRow("%s creates %s", type.c_str(), target) << phone << type << std::string(target);
        }
    }
    void platformUsersAreCreatedBelowOnesOwnRankOrByASuperAdmin() {
        QFETCH(std::string, caller);
        QFETCH(std::string, callerType);
        QFETCH(std::string, targetType);
        // The slot runs once per row on the same server, so the counter must outlive a run to give
        // each row a fresh number. The first row uses 01091000001 and the sixteenth 01091000016; a
        // repeated number could be refused for a reason other than rank.
        static int nextPhone = 0;
        RawClient client(*m_server);
        const std::string token = sessionOf(client, caller);
        QVERIFY(!token.empty());
        nlohmann::ordered_json body;
        body["phoneNumber"] = "0109" + std::to_string(1000000 + ++nextPhone);
        body["userType"] = targetType;
        body["responsibilities"] = nlohmann::ordered_json::array();
        const auto created = client.http().Post("/api/manage/users", RawClient::bearer(token), body.dump(),
                                                "application/json");
        QVERIFY(created);
        // The rank must be strictly higher: ADMIN (2) may create SORTING_AGENT (1), but not
        // another ADMIN, since 2 > 2 is false. SUPER_ADMIN needs the separate condition, because 3
        // > 3 would otherwise stop it from creating its equal. DELIVERY (0) may create no one.
        const bool allowed = callerType == "SUPER_ADMIN" || rankOf(callerType) > rankOf(targetType);
        QCOMPARE(created->status, allowed ? 201 : 403);
        if (!allowed) {
            QCOMPARE(created->body, "You have no authority over users of type " + targetType + ".");
            QCOMPARE(created->get_header_value("Content-Type"), std::string("text/plain; charset=utf-8"));
        }
    }

    // A super administrator creates another one, and then has no authority
    // to change or switch it.
    void noOneChangesOrSwitchesAnotherSuperAdmin() {
        RawClient client(*m_server);
        const std::string token = sessionOf(client, kSuperAdmin);
        nlohmann::ordered_json body;
        body["phoneNumber"] = "01098000001";
        body["userType"] = "SUPER_ADMIN";
        body["responsibilities"] = nlohmann::ordered_json::array();
        const auto created = client.http().Post("/api/manage/users", RawClient::bearer(token), body.dump(),
                                                "application/json");
        QVERIFY(created);
        QCOMPARE(created->status, 201);
        const std::string id = nlohmann::json::parse(created->body)["id"];

        // The request names the same phone number but asks for the lower type ADMIN. The refusal
        // must still name SUPER_ADMIN, which shows that the stored type decides and not the one in
        // the request.
        body["userType"] = "ADMIN";
        const auto edited = client.http().Put("/api/manage/users/update", RawClient::bearer(token),
                                              body.dump(), "application/json");
        QVERIFY(edited);
        QCOMPARE(edited->status, 403);
        QCOMPARE(edited->body, std::string("You have no authority over users of type SUPER_ADMIN."));

        nlohmann::json off;
        off["resourceId"] = id;
        // The switch is sent as a number: 0.0 turns a user off and 1.0 turns the user on.
        off["active"] = 0.0;
        const auto switched = client.http().Put("/api/manage/users/change-status", RawClient::bearer(token),
                                                off.dump(), "application/json");
        QVERIFY(switched);
        QCOMPARE(switched->status, 403);
    }

    // Creating and changing a platform user read the same request: each
    // refuses an unknown type or a phone number that is no number alike,
    // before any authority check, and nothing is stored.
    void createAndUpdateRefuseTheSameBadRequests_data() {
        QTest::addColumn<std::string>("method");
        QTest::addColumn<std::string>("phone");
        QTest::addColumn<std::string>("type");
        QTest::addColumn<std::string>("refusal");
        const std::pair<const char *, const char *> routes[] = {{"POST", "create"}, {"PUT", "update"}};
        // Each row has one fault only, so the message can come from one rule alone. "0109700abc"
        // has 10 characters, a permitted length, and fails for its letters; "01234" is all digits
        // but one short of the six required.
        for (const auto &[method, name] : routes) {
            QTest::addRow("%s: unknown type", name)
                << std::string(method) << std::string("01097000001") << std::string("BOSS")
                << std::string("Unknown user type BOSS.");
            QTest::addRow("%s: letters in the phone", name)
                << std::string(method) << std::string("0109700abc") << std::string("DELIVERY")
                << std::string("The phone number may hold digits only.");
            QTest::addRow("%s: too short a phone", name)
                << std::string(method) << std::string("01234") << std::string("DELIVERY")
                << std::string("The phone number must hold 6 to 15 digits.");
        }
    }
    void createAndUpdateRefuseTheSameBadRequests() {
        QFETCH(std::string, method);
        QFETCH(std::string, phone);
        QFETCH(std::string, type);
        QFETCH(std::string, refusal);
        RawClient client(*m_server);
        const std::string token = sessionOf(client, kSuperAdmin);
        // The whole list is read before and after the refused request and compared as text, so a
        // user added, changed or moved would show.
        const auto before = client.http().Get("/api/manage/users/all", RawClient::bearer(token));
        QVERIFY(before);
        nlohmann::ordered_json body;
        body["phoneNumber"] = phone;
        body["userType"] = type;
        body["responsibilities"] = nlohmann::ordered_json::array();
        const auto answer = method == "POST"
                                ? client.http().Post("/api/manage/users", RawClient::bearer(token),
                                                     body.dump(), "application/json")
                                : client.http().Put("/api/manage/users/update", RawClient::bearer(token),
                                                    body.dump(), "application/json");
        QVERIFY(answer);
        QCOMPARE(answer->status, 400);
        QCOMPARE(answer->body, refusal);
        const auto after = client.http().Get("/api/manage/users/all", RawClient::bearer(token));
        QVERIFY(after);
        QCOMPARE(after->body, before->body);
    }

    void aLowerRankCannotSwitchOffAHigherOne() {
        RawClient client(*m_server);
        const std::string token = sessionOf(client, kAdmin);
        const auto users = client.http().Get("/api/manage/users/all", RawClient::bearer(token));
        QVERIFY(users && users->status == 200);
        // change-status wants the user's id, not the phone number, so the id is looked up in the
        // list. The check after the loop keeps an empty id from being sent, whose refusal would
        // say nothing about rank.
        std::string superAdminId;
        for (const auto &user : nlohmann::json::parse(users->body)) {
            if (user["phoneNumber"] == kSuperAdmin)
                superAdminId = user["id"];
        }
        QVERIFY(!superAdminId.empty());
        nlohmann::json body;
        body["resourceId"] = superAdminId;
        body["active"] = 0.0;
        const auto answer = client.http().Put("/api/manage/users/change-status", RawClient::bearer(token),
                                              body.dump(), "application/json");
        QVERIFY(answer);
        QCOMPARE(answer->status, 403);
        QVERIFY(client.login(kSuperAdmin).has_value()); // still switched on
    }

    void switchingAUserOffClosesItsSessions() {
        RawClient client(*m_server);
        const std::string phone = "01000000014"; // an administrator of the demo data
        // Signs in directly instead of through sessionOf, because this token is about to be ended
        // and must not stay in the shared map for a later slot.
        const std::string token = client.session(phone);
        QVERIFY(!token.empty());
        m_secrets << QString::fromStdString(token);
        const auto own = client.http().Get("/api/manage/users/all", RawClient::bearer(token));
        QVERIFY(own && own->status == 200);
        std::string id;
        for (const auto &user : nlohmann::json::parse(own->body)) {
            if (user["phoneNumber"] == phone)
                id = user["id"];
        }
        nlohmann::json body;
        body["resourceId"] = id;
        body["active"] = 0.0;
        const auto off = client.http().Put("/api/manage/users/change-status",
                                           RawClient::bearer(sessionOf(client, kSuperAdmin)), body.dump(),
                                           "application/json");
        QVERIFY(off);
        QCOMPARE(off->status, 200);
        // The token had worked for the user list above, so a 401 now can only follow from the
        // switch. The login after it must fail as well, or the user could simply come back.
        QCOMPARE(send(client, {"GET", "/api/roles"}, token), 401);
        QVERIFY(!client.login(phone).has_value());

        // Switched back on, the user signs in again; the old token stays ended.
        body["active"] = 1.0;
        const auto on = client.http().Put("/api/manage/users/change-status",
                                          RawClient::bearer(sessionOf(client, kSuperAdmin)), body.dump(),
                                          "application/json");
        QVERIFY(on);
        QCOMPARE(on->status, 200);
        QCOMPARE(send(client, {"GET", "/api/roles"}, token), 401);
        const std::string fresh = client.session(phone);
        QVERIFY(!fresh.empty());
        m_secrets << QString::fromStdString(fresh);
        QCOMPARE(send(client, {"GET", "/api/roles"}, fresh), 200);
    }

    // Runs last: every token and code used above.
    void noTokenOrCodeReachesTheLog() {
        const QString log = m_server->output() + m_shortSessions->output();
        // Proves that the log was captured and does record requests; without it, an empty log
        // would pass all the checks below. It depends on earlier slots having made this call, so
        // this slot fails when run on its own.
        QVERIFY(log.contains(QStringLiteral("GET /api/roles 200")));
        // The code travels in the query of the verify requests, so this fails if the server logs a
        // full request address.
        QVERIFY(!log.contains(QString::fromLatin1(ServerProcess::kCode)));
        for (const QString &secret : std::as_const(m_secrets)) {
            // Every string contains the empty one, so the empty token of the "no token" row has to
            // be skipped.
            if (!secret.isEmpty())
                QVERIFY2(!log.contains(secret), qPrintable(secret));
        }
    }
};

// The tests need an event loop but no windows, so they run without a display. The include below
// brings in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestServerAuth)
#include "tst_server_auth.moc"
