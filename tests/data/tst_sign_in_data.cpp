// Sign-in data access against a scripted server: the four requests as the
// servers receive them, the order of the repository's steps, what it stores,
// and when the session opens.
#include "DataAccessFixture.h"

#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/session/Session.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"
#include "core/data/sign_in/repositories/SignInRepository.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

using namespace dataaccess;

namespace {

// Stands for a value that is not there, because a QString column cannot hold an empty optional.
// opt() turns it back.
const QString kAbsent = QStringLiteral("<absent>");
// Stands in the storedImage column for a store without a user.
const QString kNothing = QStringLiteral("<nothing stored>");

// Only the exact marker becomes nullopt; an empty text stays a value that is present.
std::optional<QString> opt(const QString &text) {
    return text == kAbsent ? std::nullopt : std::optional<QString>(text);
}

// Travels through the test table as an int, and remoteRequests() casts it back.
enum class RemoteCall { signIn, sendOtp, verifyOtp, completeUserProfile };

// The answers of both servers when a test does not script its own.
Reply defaultAnswer(const Request &request) {
    const QByteArray path = request.path();
    if (path == "/auth/login") {
        // The user comes in the body and the token in a header. The country is "EG" while the
        // tests dial 20, so they can tell the server's value from the dialled one.
        Reply reply =
            jsonReply(R"({"id":"u1","username":"Mona","phoneNumber":"01012345678","countryCode":"EG"})");
        reply.headers = {{"authorization", "tok-new"}};
        return reply;
    }
    // The phone number follows this prefix in the path, so only the start can be compared.
    if (path.startsWith("/otp/verify/"))
        return jsonReply(R"({"code":200,"message":"verified"})");
    if (path == "/storage/upload_file")
        return jsonReply(R"({"code":201,"message":"http://files/profile/new.png"})");
    // Answers that are not parsed: a list where a parsed call would want a map.
    return jsonReply("[1]");
}

// The picture is old.png and a successful upload answers new.png, so a test can see which of the
// two was kept.
UserModel storedUser(const QString &phoneNumber, const QString &countryCode) {
    UserModel user;
    user.id = QStringLiteral("u1");
    user.userName = QStringLiteral("Mona");
    user.phoneNumber = phoneNumber;
    user.countryCode = countryCode;
    user.gender = QStringLiteral("F");
    user.imageUrl = QStringLiteral("http://files/profile/old.png");
    return user;
}

// Puts the sign-in classes together over one fixture. The data sources and repositories are
// created on request but share the fixture's modules and store, so what one repository stores the
// next one finds.
struct SignInSetup {
    explicit SignInSetup(ScriptedHttpServer &server)
        : fixture(server.url()) {}

    std::shared_ptr<SignInRemoteDataSource> remote() {
        return std::make_shared<SignInRemoteDataSource>(fixture.mainModule, fixture.assetModule);
    }
    // Each call builds a new repository around the same local data source. Tests call it once per
    // step, which shows that the steps pass their state through the store and not through the
    // repository object.
    std::shared_ptr<SignInRepository> repository() {
        return std::make_shared<SignInRepository>(remote(), local,
                                                  std::make_shared<MobileStorageHelper>(fixture.assetModule));
    }
    // An empty store and a failed read both come back as nullopt. A test that must tell them apart
    // reads from local directly, as sessionStoreRoundTrip() does first.
    std::optional<UserModel> stored() {
        const auto user = await(toResult(local->getUserData()));
        return user.isValue() ? user.value() : std::nullopt;
    }
    void store(const UserModel &user) { QVERIFY(await(toResult(local->saveUserData(user))).isValue()); }

    // Has to be declared before local, whose initializer reads fixture.database; members are
    // initialized in the order of their declaration.
    Fixture fixture;
    std::shared_ptr<SignInLocalDataSource> local = std::make_shared<SignInLocalDataSource>(fixture.database);
};

} // namespace

class TestSignInData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. isLoggedIn outlives the
    // fixtures, so without the reset a row that opens the session would leave it open for the next
    // one.
    void init() { isLoggedIn = false; }

    void remoteRequests_data();
    void remoteRequests();
    void timestampPattern_data();
    void timestampPattern();
    void sessionStoreRoundTrip();

    void signInStoresDialledCountryAndToken();
    void signInFailures_data();
    void signInFailures();
    void otpNumberLosesFirstZero_data();
    void otpNumberLosesFirstZero();
    void verification_data();
    void verification();
    void otpWithoutStoredUserSendsNothing();
    void completeUserProfile_data();
    void completeUserProfile();
    void closedWhileRequestRuns();
};

// The args are positional and must be as many as the chosen call reads: one for signIn, two for
// sendOtp, three for verifyOtp, four for completeUserProfile. An empty bodyPattern means that no
// body may be sent.
void TestSignInData::remoteRequests_data() {
    QTest::addColumn<int>("call");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("toMain");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("bodyPattern");
    QTest::addColumn<QString>("outcome");

    // Escapes the braces, dots and other special characters, so the body is compared character for
    // character and the order of its keys counts too.
    const auto exactly = [](const char *body) { return QRegularExpression::escape(QString::fromUtf8(body)); };

    // The timestamp changes with every run, so this row writes its own pattern instead of using
    // exactly(); the real time is checked at the end of the test.
    QTest::newRow("signIn") << int(RemoteCall::signIn) << QStringList{"01012345678"} << true
                            << QByteArray("POST") << QByteArray("/auth/login")
                            << QStringLiteral(
                                   R"(\{"phoneNum":"01012345678","timestamp":"\d{4}-\d\d-\d\dT\d\d:\d\d"\})")
                            << QStringLiteral("user u1 EG, token tok-new");
    QTest::newRow("sendOtp") << int(RemoteCall::sendOtp) << QStringList{"1012345678", "20"} << false
                             << QByteArray("POST") << QByteArray("/otp/send/1012345678?countryCode=20")
                             << QString() << QStringLiteral("sent");
    // Left unencoded, the slash would start a new path segment and "&x=1" would add a second
    // parameter. Encoded, "10/12 34" becomes "10%2F12%2034" and "+20&x=1" becomes "%2B20%26x%3D1".
    QTest::newRow("sendOtp keeps input inside its segment and value")
        << int(RemoteCall::sendOtp) << QStringList{"10/12 34", "+20&x=1"} << false << QByteArray("POST")
        << QByteArray("/otp/send/10%2F12%2034?countryCode=%2B20%26x%3D1") << QString()
        << QStringLiteral("sent");
    QTest::newRow("verifyOtp") << int(RemoteCall::verifyOtp) << QStringList{"1012345678", "20", "482913"}
                               << false << QByteArray("POST")
                               << QByteArray("/otp/verify/1012345678?countryCode=20&pinCode=482913")
                               << QString() << QStringLiteral(R"({"code":200,"message":"verified"})");
    QTest::newRow("completeUserProfile")
        << int(RemoteCall::completeUserProfile)
        << QStringList{"Mona", "01012345678", "http://files/p.png", "F"} << true << QByteArray("PUT")
        << QByteArray("/api/users")
        << exactly(
               R"({"username":"Mona","phoneNumber":"01012345678","gender":"F","imageUrl":"http://files/p.png"})")
        << QStringLiteral("sent");
    // Absent values keep their keys and are sent as null; leaving the keys out would not match
    // this body.
    QTest::newRow("completeUserProfile sends absent values as null")
        << int(RemoteCall::completeUserProfile) << QStringList{kAbsent, "010", kAbsent, kAbsent} << true
        << QByteArray("PUT") << QByteArray("/api/users")
        << exactly(R"({"username":null,"phoneNumber":"010","gender":null,"imageUrl":null})")
        << QStringLiteral("sent");
}

void TestSignInData::remoteRequests() {
    QFETCH(int, call);
    QFETCH(QStringList, args);
    QFETCH(bool, toMain);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QString, bodyPattern);
    QFETCH(QString, outcome);

    ScriptedHttpServer server(defaultAnswer);
    SignInSetup setup(server);
    const auto remote = setup.remote();
    QString got;
    // Each case reduces its result to one text, the failure's message or a summary of the value,
    // so a failed call shows its reason in the comparison below.
    switch (RemoteCall(call)) {
    case RemoteCall::signIn: {
        const auto result = await(toResult(remote->signIn(args[0])));
        got = result.isFailure() ? result.failure().message
                                 : QStringLiteral("user %1 %2, token %3")
                                       .arg(result.value().first.id, result.value().first.countryCode,
                                            result.value().second);
        break;
    }
    case RemoteCall::sendOtp: {
        const auto result = await(toResult(remote->sendOtp(args[0], args[1])));
        got = result.isFailure() ? result.failure().message : QStringLiteral("sent");
        break;
    }
    case RemoteCall::verifyOtp: {
        const auto result = await(toResult(remote->verifyOtp(args[0], args[1], args[2])));
        // dump() without arguments writes compact JSON, so the row's expected text has no spaces
        // either.
        got = result.isFailure() ? result.failure().message : QString::fromStdString(result.value().dump());
        break;
    }
    case RemoteCall::completeUserProfile: {
        const auto result = await(
            toResult(remote->completeUserProfile(opt(args[0]), opt(args[1]), opt(args[2]), opt(args[3]))));
        got = result.isFailure() ? result.failure().message : QStringLiteral("sent");
        break;
    }
    }
    QCOMPARE(got, outcome);

    // Checked before constFirst(), which needs a request to be there.
    QCOMPARE(server.requests().size(), 1);
    const Request &request = server.requests().constFirst();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    // Each check also demands that the other server's credential is absent, so a token sent to the
    // asset service fails here.
    QVERIFY2(toMain ? carriesMainCredentials(request) : carriesAssetCredentials(request),
             request.target.constData());
    // The application id travels in "PackageID" at sign-in only.
    QCOMPARE(request.header("PackageID"),
             RemoteCall(call) == RemoteCall::signIn ? Env::adminAppId().toUtf8() : QByteArray());
    if (bodyPattern.isEmpty()) {
        QCOMPARE(request.body, QByteArray());
    } else {
        // Without the anchors, hasMatch() would also accept a body that merely contains the
        // expected text.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(bodyPattern));
        QVERIFY2(pattern.match(QString::fromUtf8(request.body)).hasMatch(), request.body.constData());
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    }
    if (RemoteCall(call) == RemoteCall::signIn) {
        // The time sent is now, on the 24-hour clock.
        const auto body = nlohmann::json::parse(request.body.toStdString());
        // The text carries no seconds, so the parsed time is up to 59 seconds behind the moment of
        // sending: 09:07:59 reads back as 09:07:00. The limit of 120 seconds leaves room for that
        // and for the run itself.
        const QDateTime sent =
            QDateTime::fromString(QString::fromStdString(body["timestamp"].get<std::string>()),
                                  QStringLiteral("yyyy-MM-dd'T'HH:mm"));
        QVERIFY(sent.isValid());
        QVERIFY(qAbs(sent.secsTo(QDateTime::currentDateTime())) < 120);
    }
}

void TestSignInData::timestampPattern_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    // Seconds are cut off, not rounded: 09:07:59 stays 09:07. The leading zeros must stay as well.
    QTest::newRow("morning") << QDateTime(QDate(2024, 5, 1), QTime(9, 7, 59))
                             << QStringLiteral("2024-05-01T09:07");
    // On a 12-hour clock this would read 09:00 and look like a morning time.
    QTest::newRow("evening on the 24-hour clock")
        << QDateTime(QDate(2023, 12, 31), QTime(21, 0)) << QStringLiteral("2023-12-31T21:00");
}

void TestSignInData::timestampPattern() {
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    // Whatever language the interface speaks, the digits stay ASCII.
    const QLocale previous;
    for (const auto language : {QLocale::English, QLocale::Arabic}) {
        QLocale::setDefault(QLocale(language));
        QCOMPARE(SignInRemoteDataSource::timestamp(time), expected);
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(previous);
}

void TestSignInData::sessionStoreRoundTrip() {
    // A fresh store knows no record codecs; creating the local data source
    // must register them, or the user could not be written.
    ScriptedHttpServer server(defaultAnswer);
    SignInSetup setup(server);
    // A fresh store must answer with a successful read of no user, not with a failure.
    QCOMPARE(await(toResult(setup.local->getUserData())).value(), std::nullopt);

    UserModel user = storedUser(QStringLiteral("01012345678"), QStringLiteral("20"));
    // The user type is a record inside the user record, so the round trip covers nested records
    // too.
    user.types = {UserTypeModel::fromJson(nlohmann::json::parse(R"({"id":"t1","type":"ADMIN"})"))};
    setup.store(user);
    // The fixture has already stored kToken, so reading "tok-2" back below shows that the token is
    // replaced.
    QVERIFY(await(toResult(setup.local->saveUserToken(QStringLiteral("tok-2")))).isValue());
    QVERIFY(await(toResult(setup.local->changeAuthStatus())).isValue());

    const auto back = setup.stored();
    QVERIFY(back);
    // Comparing the JSON texts covers every field that toJson() writes, the nested types included.
    QCOMPARE(back->toJson().dump(), user.toJson().dump());
    // The token and the login flag are read through the database module, not the data source that
    // wrote them, so both sides must agree on where they are kept.
    QCOMPARE(await(setup.fixture.database->getAuthToken()), std::optional<QString>(QStringLiteral("tok-2")));
    QCOMPARE(await(setup.fixture.database->checkIfLoggedIn()), true);
}

// Two country codes meet here: the server answers "EG" and the user dialled 20. The caller gets
// the server's value, while the store keeps the dialled one, which the code requests later send as
// countryCode.
void TestSignInData::signInStoresDialledCountryAndToken() {
    ScriptedHttpServer server(defaultAnswer);
    SignInSetup setup(server);
    // The country code is a number here and a text in signInFailures(); the store must hold the
    // text "20" for this one.
    QVariantMap request{{QStringLiteral("phoneNumber"), QStringLiteral("01012345678")},
                        {QStringLiteral("countryCode"), 20}};

    const auto result = await(setup.repository()->signIn(request));
    QVERIFY(result.isValue());
    QCOMPARE(result.value().id, QStringLiteral("u1"));
    QCOMPARE(result.value().countryCode, QStringLiteral("EG")); // as the server sent it

    const auto stored = setup.stored();
    QVERIFY(stored);
    QCOMPARE(stored->countryCode, QStringLiteral("20")); // as dialled
    QCOMPARE(stored->userName, std::optional<QString>(QStringLiteral("Mona")));
    // The token from the answer's header has replaced the fixture's kToken.
    QCOMPARE(await(setup.fixture.database->getAuthToken()),
             std::optional<QString>(QStringLiteral("tok-new")));
    // Only a verified code opens the session.
    QCOMPARE(isLoggedIn, false);
    QCOMPARE(await(setup.fixture.database->checkIfLoggedIn()), false);

    // Sign-in sends the number with its leading zero; only the code requests drop it.
    const auto body = nlohmann::json::parse(server.requests().constFirst().body.toStdString());
    QCOMPARE(QString::fromStdString(body["phoneNum"].get<std::string>()), QStringLiteral("01012345678"));
}

// Each row breaks the answer in one way, and the message must say which.
void TestSignInData::signInFailures_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("message");

    // The user can be read, but no authorization header comes with it, so the sign-in as a whole
    // must fail.
    QTest::newRow("answer without token")
        << jsonReply(R"({"id":"u1"})")
        << QStringLiteral("FormatException: The sign-in answer carries no session token.");
    QTest::newRow("plain-text refusal") << Reply::text("This number is not registered", 404)
                                        << QStringLiteral("This number is not registered");
    QTest::newRow("list instead of the user")
        << jsonReply("[]") << QStringLiteral("There is something wrong while trying to parse the data!");
    Reply wrongKind = jsonReply(R"({"id":"u1","enabled":"yes"})");
    // The token is supplied so that the unreadable user is the only thing wrong with this answer.
    wrongKind.headers = {{"authorization", "tok-new"}};
    QTest::newRow("user that does not read")
        << wrongKind << QStringLiteral("FormatException: UserModel: \"enabled\" must be a flag");
}

void TestSignInData::signInFailures() {
    QFETCH(Reply, reply);
    QFETCH(QString, message);
    // One reply serves whatever is asked; the table's reply is held by reference and outlives the
    // server.
    ScriptedHttpServer server([&](const Request &) { return reply; });
    SignInSetup setup(server);
    QVariantMap request{{QStringLiteral("phoneNumber"), QStringLiteral("01012345678")},
                        {QStringLiteral("countryCode"), QStringLiteral("20")}};

    const auto result = await(setup.repository()->signIn(request));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, message);
    // Nothing of a failed sign-in is stored; the old token stays.
    QVERIFY(!setup.stored());
    // kToken was written by the fixture, so finding it here shows that the failed sign-in left it
    // alone.
    QCOMPARE(await(setup.fixture.database->getAuthToken()), std::optional<QString>(kToken));
}

// The first zero is dropped wherever it stands, and only that one: "1203456709" becomes
// "123456709", which keeps its later zero. Sending and verifying must shorten the number alike, or
// the code would be checked for another number.
void TestSignInData::otpNumberLosesFirstZero_data() {
    QTest::addColumn<QString>("phoneNumber");
    QTest::addColumn<QByteArray>("sendTarget");
    QTest::addColumn<QByteArray>("verifyTarget");

    QTest::newRow("national form") << QStringLiteral("01012345678")
                                   << QByteArray("/otp/send/1012345678?countryCode=20")
                                   << QByteArray("/otp/verify/1012345678?countryCode=20&pinCode=482913");
    QTest::newRow("zero in the middle")
        << QStringLiteral("1203456709") << QByteArray("/otp/send/123456709?countryCode=20")
        << QByteArray("/otp/verify/123456709?countryCode=20&pinCode=482913");
    QTest::newRow("no zero") << QStringLiteral("123456789")
                             << QByteArray("/otp/send/123456789?countryCode=20")
                             << QByteArray("/otp/verify/123456789?countryCode=20&pinCode=482913");
}

void TestSignInData::otpNumberLosesFirstZero() {
    QFETCH(QString, phoneNumber);
    QFETCH(QByteArray, sendTarget);
    QFETCH(QByteArray, verifyTarget);
    ScriptedHttpServer server(defaultAnswer);
    SignInSetup setup(server);
    // sendOtp() and verifyOtp() take no phone number; both read it from the stored user, so one
    // has to be stored first.
    setup.store(storedUser(phoneNumber, QStringLiteral("20")));

    QVERIFY(await(setup.repository()->sendOtp()).isValue());
    QVERIFY(await(setup.repository()->verifyOtp(QStringLiteral("482913"))).isValue());
    // Guards the two index reads below, which also fix the order: send first, then verify.
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[0].target, sendTarget);
    QCOMPARE(server.requests()[1].target, verifyTarget);
    // The stored number itself is left as it was.
    QCOMPARE(setup.stored()->phoneNumber, phoneNumber);
}

// An empty failure column means that the call must succeed. The code inside the JSON body decides,
// not the HTTP status: a body with code 400 arrives here with status 200 and is still a refusal.
void TestSignInData::verification_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("loggedIn");

    QTest::newRow("code 200 opens the session")
        << jsonReply(R"({"code":200,"message":"verified"})") << QString() << true;
    QTest::newRow("code 400 gives its message")
        << jsonReply(R"({"code":400,"message":"The code is not valid"})")
        << QStringLiteral("The code is not valid") << false;
    // The code must be the JSON number 200. The text "200" leaves the session closed, and the
    // answer's message becomes the failure.
    QTest::newRow("200 as text is not 200")
        << jsonReply(R"({"code":"200","message":"Pending"})") << QStringLiteral("Pending") << false;
    QTest::newRow("no code") << jsonReply(R"({"message":"Expired"})") << QStringLiteral("Expired") << false;
    // With no usable message the repository words its own, quoting the code as JSON: the text
    // appears as "200" in quotes, the number in the next row as a plain 403.
    QTest::newRow("200 as text without a message never shows null")
        << jsonReply(R"({"code":"200"})")
        << QStringLiteral("The code was not accepted: the server answered with code \"200\" and no message.")
        << false;
    QTest::newRow("null message")
        << jsonReply(R"({"code":403,"message":null})")
        << QStringLiteral("The code was not accepted: the server answered with code 403 and no message.")
        << false;
    // A message of blanks alone counts as no message, and a missing code is put into words instead
    // of being shown as null.
    QTest::newRow("blank message and no code")
        << jsonReply(R"({"message":"  "})")
        << QStringLiteral("The code was not accepted: the server answered with no code and no message.")
        << false;
    QTest::newRow("plain-text refusal")
        << Reply::text("Too many attempts", 429) << QStringLiteral("Too many attempts") << false;
}

// Runs one verification per row and checks three things together: the result, the flag in memory
// and the flag in the store.
void TestSignInData::verification() {
    QFETCH(Reply, reply);
    QFETCH(QString, failure);
    QFETCH(bool, loggedIn);
    ScriptedHttpServer server([&](const Request &) { return reply; });
    SignInSetup setup(server);
    const UserModel user = storedUser(QStringLiteral("01012345678"), QStringLiteral("20"));
    setup.store(user);

    const auto result = await(setup.repository()->verifyOtp(QStringLiteral("482913")));
    if (failure.isEmpty()) {
        QVERIFY(result.isValue());
        // The server's answer carries no user, so the one returned has to be the stored one,
        // unchanged.
        QCOMPARE(result.value().toJson().dump(), user.toJson().dump());
    } else {
        QVERIFY(result.isFailure());
        QCOMPARE(result.failure().message, failure);
    }
    // The flag in memory and the stored flag must move together; if only one changed, the session
    // would differ after a restart.
    QCOMPARE(isLoggedIn, loggedIn);
    QCOMPARE(await(setup.fixture.database->checkIfLoggedIn()), loggedIn);
}

// Nothing is stored beforehand, so neither call has a number to use. Both must fail before they
// reach the network, which the empty request list proves.
void TestSignInData::otpWithoutStoredUserSendsNothing() {
    ScriptedHttpServer server(defaultAnswer);
    SignInSetup setup(server);
    const auto sent = await(setup.repository()->sendOtp());
    const auto verified = await(setup.repository()->verifyOtp(QStringLiteral("482913")));
    QVERIFY(sent.isFailure());
    QVERIFY(verified.isFailure());
    QCOMPARE(verified.failure().message, QStringLiteral("No signed-in user is stored."));
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(isLoggedIn, false);
}

// The requests column lists what must be sent, in order. The outcome is the returned picture's
// address or the failure's message, and storedImage is kNothing where no user may be stored.
void TestSignInData::completeUserProfile_data() {
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<Reply>("uploadReply");
    QTest::addColumn<Reply>("profileReply");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("storedImage");

    const Reply uploaded = jsonReply(R"({"code":201,"message":"http://files/profile/new.png"})");
    // The profile answer is not parsed, so a list that is no user at all still counts as success.
    const Reply accepted = jsonReply("[1]");
    QTest::newRow("without image keeps the current picture")
        << false << QStringLiteral("Mona") << uploaded << accepted << QStringList{"PUT /api/users"}
        << QStringLiteral("http://files/profile/old.png") << QStringLiteral("http://files/profile/old.png");
    QTest::newRow("image is uploaded first")
        << true << QStringLiteral("Mona") << uploaded << accepted
        << QStringList{"POST /storage/upload_file", "PUT /api/users"}
        << QStringLiteral("http://files/profile/new.png") << QStringLiteral("http://files/profile/new.png");
    // The upload counts as done only with code 201 in the body. Code 200 is refused even though a
    // message with an address comes along, and the profile request must not follow.
    QTest::newRow("refused upload sends nothing else")
        << true << QStringLiteral("Mona") << jsonReply(R"({"code":200,"message":"http://x"})") << accepted
        << QStringList{"POST /storage/upload_file"} << QStringLiteral("Exception: Failed to upload file !")
        << kNothing;
    // The user name is checked before anything is sent, so the list of requests is empty.
    QTest::newRow("user without user name") << false << kAbsent << uploaded << accepted << QStringList{}
                                            << QStringLiteral("The user has no user name.") << kNothing;
    QTest::newRow("server refuses with a text")
        << false << QStringLiteral("Mona") << uploaded << Reply::text("Invalid gender", 400)
        << QStringList{"PUT /api/users"} << QStringLiteral("Invalid gender") << kNothing;
}

void TestSignInData::completeUserProfile() {
    QFETCH(bool, withImage);
    QFETCH(QString, userName);
    QFETCH(Reply, uploadReply);
    QFETCH(Reply, profileReply);
    QFETCH(QStringList, requests);
    QFETCH(QString, outcome);
    QFETCH(QString, storedImage);

    // The path picks the reply, so a row can refuse the upload and the profile separately.
    ScriptedHttpServer server([&](const Request &request) {
        return request.path() == "/storage/upload_file" ? uploadReply : profileReply;
    });
    SignInSetup setup(server);
    const QString image = setup.fixture.dir.filePath(QStringLiteral("me.png"));
    {
        // The file is closed when it leaves this block, so its bytes are written out before the
        // upload reads them.
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png bytes");
    }
    UserModel user = storedUser(QStringLiteral("01012345678"), QStringLiteral("20"));
    user.userName = opt(userName);

    // The user is handed over but not stored beforehand, so whatever stored() finds below was
    // written by this call.
    const auto result = await(setup.repository()->completeUserProfile(
        withImage ? std::optional<QString>(image) : std::nullopt, user));
    // The picture is dereferenced without a check, so each row that succeeds must end with one.
    QCOMPARE(result.isValue() ? *result.value().imageUrl : result.failure().message, outcome);
    QCOMPARE(requestLines(server), requests);
    const auto stored = setup.stored();
    QCOMPARE(stored ? *stored->imageUrl : kNothing, storedImage);

    for (const Request &request : server.requests()) {
        if (request.path() == "/storage/upload_file") {
            QVERIFY(carriesAssetCredentials(request));
            // The file comes first and the JSON with its destination second; the count is checked
            // before the parts are read by index.
            const auto parts = parseMultipart(request);
            QCOMPARE(parts.size(), 2);
            QCOMPARE(parts[0].data, QByteArray("png bytes"));
            QCOMPARE(parts[1].data, QStringLiteral("{\"bucketName\":\"%1\",\"path\":\"%2\"}")
                                        .arg(Env::tarvexBucket(), Env::pofileImagesFolder())
                                        .toUtf8());
        } else {
            QVERIFY(carriesMainCredentials(request));
            const auto body = nlohmann::json::parse(request.body.toStdString());
            // On success the outcome is the address that was sent, new or old. On failure it is a
            // message, so the old picture is expected instead; this holds because the row with the
            // refused profile uploads no image.
            QCOMPARE(QString::fromStdString(body["imageUrl"].get<std::string>()),
                     result.isValue() ? outcome : QStringLiteral("http://files/profile/old.png"));
        }
    }
}

void TestSignInData::closedWhileRequestRuns() {
    // The caller lets go of the repository (its page closed) while the
    // verification is on the wire; the call still finishes its steps.
    ScriptedHttpServer server([](const Request &request) {
        Reply reply = defaultAnswer(request);
        // The delay keeps the answer back for 100 ms, so the request is still open when the
        // repository is let go.
        reply.delayMs = 100;
        return reply;
    });
    SignInSetup setup(server);
    setup.store(storedUser(QStringLiteral("01012345678"), QStringLiteral("20")));

    // The repository is a temporary whose last outside reference ends with this statement.
    // Awaiting on a separate line matters: inside one expression the temporary would live until
    // the call had finished, and nothing would be tested. The setup still owns the store and the
    // modules.
    auto task = setup.repository()->verifyOtp(QStringLiteral("482913"));
    const auto result = await(std::move(task));
    QVERIFY(result.isValue());
    // Both flags show that the steps after the answer ran as well, although the test had dropped
    // the repository by then.
    QCOMPARE(isLoggedIn, true);
    QCOMPARE(await(setup.fixture.database->checkIfLoggedIn()), true);
}

QTEST_GUILESS_MAIN(TestSignInData)
#include "tst_sign_in_data.moc"
