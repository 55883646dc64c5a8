// Platform user data access against a scripted platform server: requests as
// sent, answers as read, failures as the caller sees them.
#include "DataExchangeTestSupport.h"

#include "core/data/platform_users/repositories/PlatformUserRepository.h"

using namespace dataexchange;

namespace {

// Leaves responsibilities unset. The create row expects them as an empty JSON list, so the key
// must be sent even when there is nothing in it.
CreatePlatformUserRequestModel sortingAgent() {
    CreatePlatformUserRequestModel request;
    request.phoneNumber = QStringLiteral("+201001234567");
    request.userType = QStringLiteral("SORTING_AGENT");
    return request;
}

// One workspace has two branches and the other none, so the update row covers a filled and an
// empty "branchId" list in a single body.
CreatePlatformUserRequestModel admin() {
    CreatePlatformUserRequestModel request;
    request.phoneNumber = QStringLiteral("+201001234567");
    request.userType = QStringLiteral("ADMIN");
    request.responsibilities = {
        PlatformUserResponsibility{QStringLiteral("w1"), {QStringLiteral("b1"), QStringLiteral("b2")}},
        PlatformUserResponsibility{QStringLiteral("w2"), {}}};
    return request;
}

using Repository = std::shared_ptr<PlatformUserRepository>;
using Operation = std::function<QCoro::Task<QString>(Repository)>;

// The keys name cases rather than methods: "activate" and "deactivate" both run
// changeUserActivation, with 1.0 and 0.0. The ids hold characters that matter where they end up:
// "u/1" goes into a JSON body and "u 1&x" into a query. Each key used in a data row must exist
// here, since calling the empty function that value() returns for an unknown key throws.
const QHash<QString, Operation> &operations() {
    static const QHash<QString, Operation> table{
        {"getAllPlatformsUsers", [](Repository r) { return failureText(r->getAllPlatformsUsers()); }},
        {"createNewUser", [](Repository r) { return failureText(r->createNewUser(sortingAgent())); }},
        {"updateUser", [](Repository r) { return failureText(r->updateUser(admin())); }},
        {"deactivate",
         [](Repository r) { return failureText(r->changeUserActivation(QStringLiteral("u/1"), 0.0)); }},
        {"activate",
         [](Repository r) { return failureText(r->changeUserActivation(QStringLiteral("u1"), 1.0)); }},
        {"getAdminResponsibilities",
         [](Repository r) { return failureText(r->getAdminResponsibilities(QStringLiteral("u 1&x"))); }},
    };
    return table;
}

// The inherited constructor takes the callback that answers requests. The base is ready before the
// repository member is built from module, and a new Fixture per test keeps the recorded requests
// apart.
struct Fixture : ServerFixture {
    using ServerFixture::ServerFixture;
    Repository repository =
        std::make_shared<PlatformUserRepository>(std::make_shared<PlatformUserRemoteDataSource>(module));
};

} // namespace

// Apart from usersAreReadInOrder, each test is a pair: the _data slot fills a table and Qt Test
// runs its partner once per row. No slot leaves state for another, as each run builds its own
// server and repository.
class TestPlatformUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests_data();
    void requests();
    void serverTextIsTheFailure_data();
    void serverTextIsTheFailure();
    void usersAreReadInOrder();
    void responsibilitiesComeFromWorkspaces_data();
    void responsibilitiesComeFromWorkspaces();
    void malformedAnswersFail_data();
    void malformedAnswersFail();
};

// A row holds the call, the scripted answer, and the expected method, target and body. The answer
// must be one the operation can read, because requests() also expects success.
void TestPlatformUsers::requests_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("all users") << "getAllPlatformsUsers" << QByteArray("[]") << QByteArray("GET")
                               << QByteArray("/api/manage/users/all") << QByteArray();
    // An answer with nothing but an id is enough for the created user to be read.
    QTest::newRow("create a sorting agent: empty responsibilities")
        << "createNewUser" << QByteArray(R"({"id":"u9"})") << QByteArray("POST")
        << QByteArray("/api/manage/users")
        << QByteArray(R"({"phoneNumber":"+201001234567","userType":"SORTING_AGENT","responsibilities":[]})");
    // The keys must come in this order, as the body is compared byte for byte. The workspace
    // without branches is still sent, with an empty list.
    QTest::newRow("update an admin with its responsibilities")
        << "updateUser" << QByteArray("{}") << QByteArray("PUT") << QByteArray("/api/manage/users/update")
        << QByteArray(R"({"phoneNumber":"+201001234567","userType":"ADMIN","responsibilities":[)"
                      R"({"workspaceId":"w1","branchId":["b1","b2"]},{"workspaceId":"w2","branchId":[]}]})");
    // The id travels in the body as "resourceId", so its slash is not percent-encoded. The flag
    // must keep its decimal: 0 instead of 0.0 would fail the comparison.
    QTest::newRow("deactivate: 0.0") << "deactivate" << QByteArray("{}") << QByteArray("PUT")
                                     << QByteArray("/api/manage/users/change-status")
                                     << QByteArray(R"({"resourceId":"u/1","active":0.0})");
    QTest::newRow("activate: 1.0") << "activate" << QByteArray("{}") << QByteArray("PUT")
                                   << QByteArray("/api/manage/users/change-status")
                                   << QByteArray(R"({"resourceId":"u1","active":1.0})");
    // The id "u 1&x" becomes u%201%26x. Left unescaped, the '&' would cut the value short and
    // start a parameter named x.
    QTest::newRow("responsibilities: user id as a query value")
        << "getAdminResponsibilities" << QByteArray("[]") << QByteArray("GET")
        << QByteArray("/api/admin/workspaces/user?userId=u%201%26x") << QByteArray();
}

void TestPlatformUsers::requests() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    Fixture f([&](const auto &) { return Reply::json(answer); });

    // The task has finished when waitFor returns, so the server's record can be read below. A
    // failure appears in the report as its own text.
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository)), QString());

    // One call must cause exactly one request; the check also keeps constFirst() from running on
    // an empty list.
    QCOMPARE(f.server->requests().size(), 1);
    const auto &request = f.server->requests().constFirst();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Authorization"), kToken);
    QCOMPARE(request.body, body);
    // Bodies in the table are JSON or absent, so the expected header follows from the body: none
    // is sent with the GET calls.
    QCOMPARE(request.header("content-type"), body.isEmpty() ? QByteArray() : QByteArray("application/json"));
}

void TestPlatformUsers::serverTextIsTheFailure_data() {
    addOperationRows(operations().keys());
}

// The text of a 400 answer must reach the caller unchanged behind "Failure: ", whichever operation
// ran.
void TestPlatformUsers::serverTextIsTheFailure() {
    QFETCH(QString, operation);
    Fixture f([](const auto &) { return Reply::text("Phone number already registered", 400); });
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository)),
             QStringLiteral("Failure: Phone number already registered"));
}

// The callback tells the two calls apart by method: POST gets the created user, anything else the
// list. The list puts u2 before u1, so sorting by id would be noticed.
void TestPlatformUsers::usersAreReadInOrder() {
    Fixture f([](const ScriptedHttpServer::Request &request) {
        if (request.method == "POST")
            return Reply::json(R"({"id":"u9","phoneNumber":"+201001234567","enabled":false})");
        return Reply::json(R"([{"id":"u2","username":"Mona"},{"id":"u1"}])");
    });
    const auto users = run(f.repository->getAllPlatformsUsers());
    QVERIFY(users.isValue());
    QCOMPARE(users.value().size(), 2);
    QCOMPARE(users.value()[0].id, QStringLiteral("u2"));
    QCOMPARE(users.value()[0].userName, std::optional<QString>("Mona"));
    // This user was answered with an id alone, so the missing username must not fail the list.
    QCOMPARE(users.value()[1].id, QStringLiteral("u1"));

    const auto created = run(f.repository->createNewUser(sortingAgent()));
    QVERIFY(created.isValue());
    QCOMPARE(created.value().id, QStringLiteral("u9"));
    QCOMPARE(created.value().enabled, false);
}

void TestPlatformUsers::responsibilitiesComeFromWorkspaces_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<PlatformUserResponsibility>>("expected");
    QTest::newRow("none") << QByteArray("[]") << QList<PlatformUserResponsibility>();
    // b2 comes before b1 in the answer and must stay there. The second workspace has no "branches"
    // key at all, which reads as an empty list and not as an error. Workspace and branch names are
    // dropped.
    QTest::newRow("branches in order; a workspace without branches has none")
        << QByteArray(
               R"([{"id":"w1","name":"Lab A","branches":[{"id":"b2","name":"X"},{"id":"b1","name":"Y"}]},)"
               R"({"id":"w2","name":"Lab B"}])")
        << QList<PlatformUserResponsibility>{
               {QStringLiteral("w1"), {QStringLiteral("b2"), QStringLiteral("b1")}},
               {QStringLiteral("w2"), {}}};
}

void TestPlatformUsers::responsibilitiesComeFromWorkspaces() {
    QFETCH(QByteArray, answer);
    QFETCH(QList<PlatformUserResponsibility>, expected);
    Fixture f([&](const auto &) { return Reply::json(answer); });
    const auto result = run(f.repository->getAdminResponsibilities(QStringLiteral("u1")));
    QVERIFY(result.isValue());
    // Compares whole lists, so a missing, extra or reordered workspace or branch fails here.
    QCOMPARE(result.value(), expected);
}

// Errors inside a record name the field or the workspace at fault; a wrong top-level type gives
// the general parse text.
void TestPlatformUsers::malformedAnswersFail_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("failure");
    // The first user is valid, but one bad record fails the whole list.
    QTest::newRow("one user of two with a text flag")
        << "getAllPlatformsUsers" << QByteArray(R"([{"id":"u1"},{"id":"u2","enabled":"yes"}])")
        << R"(Failure: FormatException: UserModel: "enabled" must be a flag)";
    // The message names the workspace, since the branch has no id to name it by. The price list
    // tests differ: there a branch without an id is read and gives an empty id.
    QTest::newRow("a branch without an id")
        << "getAdminResponsibilities"
        << QByteArray(R"([{"id":"w1","name":"Lab A","branches":[{"id":"b1","name":"X"},{"name":"Y"}]}])")
        << "Failure: FormatException: A branch of the workspace \"Lab A\" has no id, so it cannot be a "
           "responsibility";
    QTest::newRow("a workspace without an id")
        << "getAdminResponsibilities" << QByteArray(R"([{"id":"w1","name":"A"},{"name":"Lab B"}])")
        << "Failure: FormatException: The workspace \"Lab B\" has no id, so it cannot be a responsibility";
    QTest::newRow("create answered with a list")
        << "createNewUser" << QByteArray("[]")
        << "Failure: There is something wrong while trying to parse the data!";
}

void TestPlatformUsers::malformedAnswersFail() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    // Sends the answer just as requests() does, where success is expected, so the failure comes
    // from reading the content.
    Fixture f([&](const auto &) { return Reply::json(answer); });
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository)), failure);
}

// Sets up a QCoreApplication, enough for the event loop that waitFor needs, without a display.
QTEST_GUILESS_MAIN(TestPlatformUsers)
#include "tst_platform_users.moc"
