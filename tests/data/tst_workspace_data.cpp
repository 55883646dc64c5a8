// Workspace data access against a scripted server: every request as the
// platform server receives it (method, path, query, headers, exact body),
// how answers are read, and workspace creation with its logo upload.
#include "DataAccessFixture.h"

#include "core/config/helpers/MobileStorageHelper.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"

#include <QFile>

using namespace dataaccess;

namespace {

// Names the repository operation a data row exercises. Rows store it as an int and the test bodies
// cast it back, and run() has one case for each value, so a new value needs a case there too.
enum class Call {
    getWorkspaces,
    searchWorkspaces,
    getSpecificWorkspaceWithAnalytics,
    createWorkspace,
    updateWorkspaceName,
    updateWorkspaceImageLnk,
    updateWorkspaceVerify,
    updateWorkspaceActivation,
    getBranches,
    createBranch,
    updateBranch,
    getRoles,
    getUsers,
    addUser,
    updateUserAccess,
    updateUserActivation,
};

// Parses a fresh model on each call, so no test can change another's input. The values reappear in
// the expected bodies below: a change to the name, the image link or either flag has to be made
// there as well.
WorkspaceModelPtr workspace() {
    return WorkspaceModel::fromJson(nlohmann::json::parse(
        R"({"id":"w1","name":"Lab One","image_url":"http://img/w1.png","active":0,"verified":1})"));
}

// Sample branch for both createBranch and updateBranch. Its workSpaceId supplies the "w1" that the
// createBranch row expects in the workspace header as well as in the body.
BranchModelPtr branch() {
    return BranchModel::fromJson(nlohmann::json::parse(
        R"({"id":"b1","name":"Main","address":"Street 1","phone":"0100","location":"30.1,31.2","active":1,)"
        R"("workSpaceId":"w1"})"));
}

// Callers spell out T because it cannot be deduced from a lambda. Once T is fixed, a lambda
// without captures converts to the plain function pointer. An empty list gives an empty string, so
// an empty page reads " of 0".
template <class T> QString joined(const QList<T> &items, QString (*idOf)(const T &)) {
    QStringList ids;
    for (const T &item : items)
        ids << idOf(item);
    return ids.join(u',');
}

// Folds success and failure into one string, which lets a single "outcome" column hold either an
// id list or an error message. The value is read only after the failure check, so describe never
// sees a failed result.
template <class T> QString outcomeOf(const Result<T> &result, QString (*describe)(const T &)) {
    return result.isFailure() ? result.failure().message : describe(result.value());
}

// Stands in for the missing value of operations that only succeed or fail. The text is not empty,
// so success cannot be mistaken for the empty string at the end of run().
QString done(const NoParams &) {
    return QStringLiteral("done");
}

// Runs one repository operation and describes its value (or gives the
// failure's message).
QString run(SetupWorkspaceRepository &repository, Call call, const QString &arg) {
    // The meaning of arg depends on the call: search text, a workspace id, "verify", or the
    // activation flag. The other cases ignore it, and their rows pass an empty string.
    switch (call) {
    case Call::getWorkspaces:
        // Page 0 and size 55 are fixed here and must match "?page=0&size=55" in the expected
        // target.
        return outcomeOf<std::pair<QList<WorkspaceWrapper>, qint64>>(
            await(repository.getWorkspaces(0, 55)),
            [](const std::pair<QList<WorkspaceWrapper>, qint64> &page) {
                // The ids come from the rows and the number from the page's own total, so two rows
                // with "totalElements":12 read "w1,w2 of 12". The id is dereferenced without a
                // check, so a reply that is meant to be accepted must give one to each row.
                return joined<WorkspaceWrapper>(page.first,
                                                [](const WorkspaceWrapper &w) { return *w.workSpace->id; }) +
                       QStringLiteral(" of %1").arg(page.second);
            });
    case Call::searchWorkspaces:
        return outcomeOf<QList<WorkspaceModelPtr>>(
            await(repository.searchWorkspaces(arg)), [](const QList<WorkspaceModelPtr> &list) {
                return joined<WorkspaceModelPtr>(list, [](const WorkspaceModelPtr &w) { return *w->id; });
            });
    case Call::getSpecificWorkspaceWithAnalytics:
        return outcomeOf<WorkspaceWrapper>(await(repository.getSpecificWorkspaceWithAnalytics(arg)),
                                           [](const WorkspaceWrapper &w) { return *w.workSpace->id; });
    case Call::createWorkspace:
        // Passing no logo path keeps this to a single request, which requests() insists on. The
        // variant with an upload has its own test, createWorkspace().
        return outcomeOf<WorkspaceModelPtr>(await(repository.createWorkspace(workspace(), std::nullopt)),
                                            [](const WorkspaceModelPtr &w) { return *w->id; });
    case Call::updateWorkspaceName:
        return outcomeOf<NoParams>(await(repository.updateWorkspaceName(workspace())), done);
    case Call::updateWorkspaceImageLnk:
        return outcomeOf<NoParams>(await(repository.updateWorkspaceImageLnk(workspace())), done);
    case Call::updateWorkspaceVerify:
        // Only the exact text "verify" gives true. Anything else, such as "unverify", gives false
        // and is expected on the wire as "active":0.
        return outcomeOf<NoParams>(
            await(repository.updateWorkspaceVerify(arg == u"verify", QStringLiteral("w1"))), done);
    case Call::updateWorkspaceActivation:
        return outcomeOf<NoParams>(await(repository.updateWorkspaceActivation(workspace())), done);
    case Call::getBranches:
        return outcomeOf<QList<BranchModelPtr>>(
            await(repository.getBranches(arg)), [](const QList<BranchModelPtr> &list) {
                return joined<BranchModelPtr>(list, [](const BranchModelPtr &b) { return *b->id; });
            });
    case Call::createBranch:
        // The value is already the new branch's id, taken from the server's answer. That is why
        // the row expects "b-17" and not the "b1" that was sent.
        return outcomeOf<QString>(await(repository.createBranch(branch())),
                                  [](const QString &id) { return id; });
    case Call::updateBranch:
        return outcomeOf<NoParams>(await(repository.updateBranch(branch())), done);
    case Call::getRoles:
        return outcomeOf<QList<RoleModel>>(await(repository.getRoles()), [](const QList<RoleModel> &list) {
            return joined<RoleModel>(list, [](const RoleModel &r) { return *r.id; });
        });
    case Call::getUsers:
        return outcomeOf<QList<UserModel>>(await(repository.getUsers(arg)), [](const QList<UserModel> &list) {
            return joined<UserModel>(list, [](const UserModel &u) { return u.id; });
        });
    // The braces give the request object its own scope. Without them, later case labels would jump
    // past its initialisation, which C++ does not allow.
    case Call::addUser: {
        CreateUserRequestModel request;
        request.phoneNumber = QStringLiteral("01012345678");
        // The same id is expected twice in the request, in the body and in the workspace header.
        request.workspaceId = QStringLiteral("w1");
        request.roleId = QStringLiteral("r1");
        request.branchesIds = {QStringLiteral("b1"), QStringLiteral("b2")};
        return outcomeOf<UserModel>(await(repository.addUser(request)),
                                    [](const UserModel &u) { return u.id; });
    }
    case Call::updateUserAccess: {
        UpdateUserAccessRequestModel request;
        request.userId = QStringLiteral("u7");
        request.workspaceId = QStringLiteral("w1");
        request.roleId = QStringLiteral("r2");
        // This model's list is called branchesId, while the one for addUser is called branchesIds.
        // The JSON keys differ in the same way, so the two expected bodies are not
        // interchangeable.
        request.branchesId = {QStringLiteral("b2")};
        return outcomeOf<NoParams>(await(repository.updateUserAccess(request)), done);
    }
    case Call::updateUserActivation: {
        ActivateUserRequestModel request;
        request.userId = QStringLiteral("u7");
        request.workspaceId = QStringLiteral("w1");
        // The flag stays text here, "1" or "0", and is expected unchanged as a form field.
        request.active = arg;
        return outcomeOf<NoParams>(await(repository.updateUserActivation(request)), done);
    }
    }
    // Reached only if call holds a number outside the enumerators. The empty result then matches
    // no row, since each one expects a non-empty outcome.
    return {};
}

// Wires the real data source and repository to a scripted server. Tests declare it after the
// server, so it is destroyed first and the server outlives the modules that point at it.
struct WorkspaceSetup {
    explicit WorkspaceSetup(ScriptedHttpServer &server)
        : fixture(server.url()) {}

    // Builds a new repository on each call, over the same fixture modules. The main module serves
    // the API calls and the asset module serves the logo upload, and the tests check separate
    // credentials for the two.
    std::shared_ptr<SetupWorkspaceRepository> repository() {
        // This header spelling is the one expected for the getBranches, createBranch, getUsers and
        // addUser rows. The access and activation writes are expected to send "WorkspaceID"
        // instead, so changing this argument should leave them as they are.
        auto remote = std::make_shared<SetupWorkspaceRemoteDataSource>(fixture.mainModule,
                                                                       QStringLiteral("WorkSpaceID"));
        return std::make_shared<SetupWorkspaceRepository>(
            remote, std::make_shared<MobileStorageHelper>(fixture.assetModule));
    }

    // Must stay alive while requests run, because the repository is built on its modules. It also
    // provides the directory where the logo tests write their file.
    Fixture fixture;
};

// Expected when the answer as a whole has the wrong shape or is not JSON, for example a map where
// roles should be a list. Errors inside a well-shaped answer are expected as "FormatException:
// ..." with more detail.
const QString kParseFailure = QStringLiteral("There is something wrong while trying to parse the data!");

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus "_data"
// first to fill its rows. The class has no fields, and each test builds its own server and setup,
// so the tests do not depend on their order.
class TestWorkspaceData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requests_data();
    void requests();
    void userActivationIsAForm_data();
    void userActivationIsAForm();
    void answers_data();
    void answers();
    void createWorkspace_data();
    void createWorkspace();
    void closedWhileRequestRuns();
};

// Each row must stream its values in the order and with the types of the columns declared here.
// QByteArray() and QString() are written out for empty cells because a skipped one would shift all
// that follow.
void TestWorkspaceData::requests_data() {
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("workspaceHeader"); // exact spelling; empty: no such header
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");

    // The smallest answer that still reads as JSON. It suits updates whose result carries no value
    // but whose answer must be readable, as the "{oops" row in answers_data() shows for the name
    // update.
    const Reply ok = jsonReply("{}");
    QTest::newRow("getWorkspaces")
        << int(Call::getWorkspaces) << QString()
        << jsonReply(
               R"({"content":[{"workSpace":{"id":"w1","name":"A"}},{"workSpace":{"id":"w2","name":"B"}}],)"
               R"("totalElements":12})")
        << QByteArray("GET") << QByteArray("/api/admin/workspaces?page=0&size=55") << QByteArray()
        << QByteArray() << QStringLiteral("w1,w2 of 12");
    // Each reserved character must arrive escaped: the space as %20, & as %26, = as %3D, # as %23
    // and + as %2B. A bare & would start a second parameter, and a bare # would cut the query
    // short.
    QTest::newRow("searchWorkspaces sends the whole text as one value")
        << int(Call::searchWorkspaces) << QStringLiteral("a b&c=d#e+f")
        << jsonReply(R"([{"id":"w1","name":"A"}])") << QByteArray("GET")
        << QByteArray("/api/workspace/search?query=a%20b%26c%3Dd%23e%2Bf") << QByteArray() << QByteArray()
        << QStringLiteral("w1");
    // The analytics may be null, as here, or left out altogether, as in the next row. Both answers
    // must read.
    QTest::newRow("getSpecificWorkspaceWithAnalytics")
        << int(Call::getSpecificWorkspaceWithAnalytics) << QStringLiteral("w1")
        << jsonReply(R"({"workSpace":{"id":"w1","name":"A"},"workspaceOrdersAnalytics":null})")
        << QByteArray("GET") << QByteArray("/api/admin/workspaces/w1") << QByteArray() << QByteArray()
        << QStringLiteral("w1");
    // In "w/1?x" a bare slash would add a path segment and a bare question mark would begin the
    // query, so they must arrive as %2F and %3F. The outcome is the id from the answer, not the
    // one asked for.
    QTest::newRow("an id stays one path segment")
        << int(Call::getSpecificWorkspaceWithAnalytics) << QStringLiteral("w/1?x")
        << jsonReply(R"({"workSpace":{"id":"w1","name":"A"}})") << QByteArray("GET")
        << QByteArray("/api/admin/workspaces/w%2F1%3Fx") << QByteArray() << QByteArray()
        << QStringLiteral("w1");
    // Bodies are compared byte for byte, so key order and number format count: verified was given
    // as 1 and goes out as 1.0. The image link goes out as null, although workspace() has one,
    // because no logo was passed. The outcome "w9" is the server's id, not the "w1" sent.
    QTest::newRow("createWorkspace")
        << int(Call::createWorkspace) << QString() << jsonReply(R"({"id":"w9","name":"Lab One"})")
        << QByteArray("POST") << QByteArray("/api/workspace") << QByteArray()
        << QByteArray(R"({"id":"w1","createdBy":null,"createdAt":null,"image_url":null,"name":"Lab One",)"
                      R"("active":0,"verified":1.0,"hasMainPriceList":null,"branches":[],"roles":[]})")
        << QStringLiteral("w9");
    // Updates spell the key "imageUrl", whereas creation uses "image_url". This body also carries
    // "active", which the image link update in the next row leaves out.
    QTest::newRow("updateWorkspaceName")
        << int(Call::updateWorkspaceName) << QString() << ok << QByteArray("PUT")
        << QByteArray("/api/workspace") << QByteArray()
        << QByteArray(R"({"id":"w1","name":"Lab One","imageUrl":"http://img/w1.png","active":0})")
        << QStringLiteral("done");
    QTest::newRow("updateWorkspaceImageLnk")
        << int(Call::updateWorkspaceImageLnk) << QString() << ok << QByteArray("PUT")
        << QByteArray("/api/workspace") << QByteArray()
        << QByteArray(R"({"id":"w1","name":"Lab One","imageUrl":"http://img/w1.png"})")
        << QStringLiteral("done");
    QTest::newRow("updateWorkspaceVerify verify")
        << int(Call::updateWorkspaceVerify) << QStringLiteral("verify") << ok << QByteArray("PUT")
        << QByteArray("/api/admin/workspaces/change-verify") << QByteArray()
        << QByteArray(R"({"resourceId":"w1","active":1})") << QStringLiteral("done");
    QTest::newRow("updateWorkspaceVerify unverify")
        << int(Call::updateWorkspaceVerify) << QStringLiteral("unverify") << ok << QByteArray("PUT")
        << QByteArray("/api/admin/workspaces/change-verify") << QByteArray()
        << QByteArray(R"({"resourceId":"w1","active":0})") << QStringLiteral("done");
    // Sends the flag the model already holds, 0 here, rather than its opposite, so the caller sets
    // the wanted state beforehand. It is a POST, unlike the verify change.
    QTest::newRow("updateWorkspaceActivation")
        << int(Call::updateWorkspaceActivation) << QString() << ok << QByteArray("POST")
        << QByteArray("/api/workspace/change-activation") << QByteArray()
        << QByteArray(R"({"resourceId":"w1","active":0})") << QStringLiteral("done");
    QTest::newRow("getBranches") << int(Call::getBranches) << QStringLiteral("w1")
                                 << jsonReply(R"([{"id":"b1","name":"Main"},{"id":"b2","name":"Side"}])")
                                 << QByteArray("GET") << QByteArray("/api/branches/workspace/w1")
                                 << QByteArray("WorkSpaceID") << QByteArray() << QStringLiteral("b1,b2");
    // The answer is bare text with status 201, not JSON, and is taken whole as the id. The body
    // still carries the model's own "b1".
    QTest::newRow("createBranch")
        << int(Call::createBranch) << QString() << Reply::text("b-17", 201) << QByteArray("POST")
        << QByteArray("/api/branches") << QByteArray("WorkSpaceID")
        << QByteArray(
               R"({"name":"Main","address":"Street 1","phone":"0100","location":"30.1,31.2","active":1.0,)"
               R"("id":"b1","workSpaceId":"w1"})")
        << QStringLiteral("b-17");
    // An empty answer counts as success. The body equals that of createBranch, but no workspace
    // header is expected here.
    QTest::newRow("updateBranch")
        << int(Call::updateBranch) << QString() << jsonReply("") << QByteArray("PUT")
        << QByteArray("/api/branches") << QByteArray()
        << QByteArray(
               R"({"name":"Main","address":"Street 1","phone":"0100","location":"30.1,31.2","active":1.0,)"
               R"("id":"b1","workSpaceId":"w1"})")
        << QStringLiteral("done");
    QTest::newRow("getRoles") << int(Call::getRoles) << QString()
                              << jsonReply(R"([{"id":"r1","name":"Chemist","active":true}])")
                              << QByteArray("GET") << QByteArray("/api/roles") << QByteArray() << QByteArray()
                              << QStringLiteral("r1");
    // The path does not name the workspace, so the header alone tells the server whose users are
    // wanted. A user without a username must still read.
    QTest::newRow("getUsers") << int(Call::getUsers) << QStringLiteral("w1")
                              << jsonReply(R"([{"id":"u1"},{"id":"u2","username":"Sara"}])")
                              << QByteArray("GET") << QByteArray("/api/responsibilities/all-users")
                              << QByteArray("WorkSpaceID") << QByteArray() << QStringLiteral("u1,u2");
    QTest::newRow("addUser") << int(Call::addUser) << QString()
                             << jsonReply(R"({"id":"u7","phoneNumber":"01012345678"})") << QByteArray("POST")
                             << QByteArray("/api/responsibilities/new-user") << QByteArray("WorkSpaceID")
                             << QByteArray(R"({"phoneNumber":"01012345678","workspaceId":"w1","roleId":"r1",)"
                                           R"("branchesIds":["b1","b2"]})")
                             << QStringLiteral("u7");
    // The two user-access writes: their answers are not parsed, so a list
    // (which no parsed call here accepts) still succeeds.
    QTest::newRow("updateUserAccess")
        << int(Call::updateUserAccess) << QString() << jsonReply("[1]") << QByteArray("PUT")
        << QByteArray("/api/lab-user/access") << QByteArray("WorkspaceID")
        << QByteArray(R"({"userId":"u7","workspaceId":"w1","roleId":"r2","branchesId":["b2"]})")
        << QStringLiteral("done");
}

// Runs one operation against a server with a fixed answer, then checks the outcome and the single
// request that was recorded.
void TestWorkspaceData::requests() {
    QFETCH(int, call);
    QFETCH(QString, arg);
    QFETCH(Reply, reply);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, workspaceHeader);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);

    // The lambda refers to the local reply, which is declared earlier and so outlives the server.
    // It gives the same answer to any request, so a wrong path shows up in the checks below and
    // not as an error answer.
    ScriptedHttpServer server([&](const Request &) { return reply; });
    WorkspaceSetup setup(server);
    // The temporary repository lives until the end of this statement, and run() awaits the
    // operation inside it. The request has therefore been recorded before the checks start.
    QCOMPARE(run(*setup.repository(), Call(call), arg), outcome);

    // Exactly one request rules out repeats, and it also guards constFirst(), because a failed
    // QCOMPARE returns from the test.
    QCOMPARE(server.requests().size(), 1);
    const Request &request = server.requests().constFirst();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QVERIFY(carriesMainCredentials(request));
    // The two spellings differ only in letter case, so a lookup by name would not tell them apart.
    // Comparing the list of spellings found also catches a header sent twice, and an empty list
    // means none was sent.
    const QList<QByteArray> expectedSpellings =
        workspaceHeader.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{workspaceHeader};
    QCOMPARE(headerSpellings(request, "WorkspaceID"), expectedSpellings);
    if (!workspaceHeader.isEmpty())
        QCOMPARE(request.header(workspaceHeader), QByteArray("w1"));
    QCOMPARE(request.body, body);
    // The match is exact, so an added charset would fail it. Rows without a body are not checked
    // for a content type.
    if (!body.isEmpty())
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
}

void TestWorkspaceData::userActivationIsAForm_data() {
    QTest::addColumn<QString>("active");
    QTest::newRow("activate") << QStringLiteral("1");
    QTest::newRow("deactivate") << QStringLiteral("0");
}

// Kept apart from requests() because this call sends a multipart form. The boundary is checked
// only by its prefix, and the parts are compared after parsing instead of as raw bytes.
void TestWorkspaceData::userActivationIsAForm() {
    QFETCH(QString, active);
    // A list answer shows that the content is not parsed: the call succeeds all the same.
    ScriptedHttpServer server([](const Request &) { return jsonReply("[1]"); });
    WorkspaceSetup setup(server);
    QCOMPARE(run(*setup.repository(), Call::updateUserActivation, active), QStringLiteral("done"));

    QCOMPARE(server.requests().size(), 1);
    const Request &request = server.requests().constFirst();
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.target, QByteArray("/api/responsibilities"));
    QVERIFY(carriesMainCredentials(request));
    QCOMPARE(headerSpellings(request, "WorkspaceID"), QList<QByteArray>{"WorkspaceID"});
    QCOMPARE(request.header("WorkspaceID"), QByteArray("w1"));
    QVERIFY(request.header("content-type").startsWith("multipart/form-data; boundary="));

    const auto parts = parseMultipart(request);
    // The count comes first because the lines below index both parts. It also shows that the
    // workspace id travels only in the header and is not a form field.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].disposition, QByteArray(R"(form-data; name="userId")"));
    QCOMPARE(parts[0].data, QByteArray("u7"));
    QCOMPARE(parts[1].disposition, QByteArray(R"(form-data; name="active")"));
    QCOMPARE(parts[1].data, active.toUtf8());
    // Both are plain text fields, so neither part should carry a content type of its own.
    QVERIFY(!parts[0].contentType);
    QVERIFY(!parts[1].contentType);
}

void TestWorkspaceData::answers_data() {
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("outcome");

    // 12.0 equals 12 but is still refused, because the total must be written as an integer.
    QTest::newRow("total count as a real")
        << int(Call::getWorkspaces) << QString() << jsonReply(R"({"content":[],"totalElements":12.0})")
        << QStringLiteral("FormatException: WorkspacesPage: \"totalElements\" must be an integer");
    QTest::newRow("page without content")
        << int(Call::getWorkspaces) << QString() << jsonReply(R"({"totalElements":3})")
        << QStringLiteral("FormatException: WorkspacesPage: \"content\" is required");
    // The first row is fine and the second lacks a name. The whole page fails, so the caller never
    // gets a list that is silently one row short.
    QTest::newRow("one row that does not read fails the page")
        << int(Call::getWorkspaces) << QString()
        << jsonReply(R"({"content":[{"workSpace":{"id":"w1","name":"A"}},{"workSpace":{"id":"w2"}}],)"
                     R"("totalElements":2})")
        << QStringLiteral("FormatException: WorkspaceModel: \"name\" is required");
    QTest::newRow("empty page") << int(Call::getWorkspaces) << QString()
                                << jsonReply(R"({"content":[],"totalElements":0})")
                                << QStringLiteral(" of 0");
    // The item 5 has no fields to complain about, so the message speaks of the list's type instead
    // of a missing field.
    QTest::newRow("search list with a non-object")
        << int(Call::searchWorkspaces) << QStringLiteral("lab") << jsonReply(R"([{"id":"w1","name":"A"},5])")
        << QStringLiteral("FormatException: Expected a list of WorkspaceModel objects");
    QTest::newRow("one branch that does not read fails the list")
        << int(Call::getBranches) << QStringLiteral("w1")
        << jsonReply(R"([{"id":"b1","name":"Main"},{"id":"b2"}])")
        << QStringLiteral("FormatException: BranchModel: \"name\" is required");
    QTest::newRow("roles answered as a map")
        << int(Call::getRoles) << QString() << jsonReply("{}") << kParseFailure;
    // The user "u1" has no "enabled" at all and is not the one that fails: the field may be
    // absent, but a number in place of a flag is refused.
    QTest::newRow("one user that does not read fails the list")
        << int(Call::getUsers) << QStringLiteral("w1")
        << jsonReply(R"([{"id":"u1"},{"id":"u2","enabled":1}])")
        << QStringLiteral("FormatException: UserModel: \"enabled\" must be a flag");
    // For a failed status with a text body, that text becomes the failure message unchanged.
    QTest::newRow("server's plain-text message")
        << int(Call::getUsers) << QStringLiteral("w1") << Reply::text("Workspace not found", 404)
        << QStringLiteral("Workspace not found");
    QTest::newRow("new branch answered with an object")
        << int(Call::createBranch) << QString() << jsonReply(R"({"id":"b-17"})") << kParseFailure;
    // The quotes of a JSON text are removed, so this gives the same id as the bare text answer in
    // requests_data().
    QTest::newRow("new branch id as a JSON text")
        << int(Call::createBranch) << QString() << jsonReply(R"("b-17")") << QStringLiteral("b-17");
    QTest::newRow("created workspace answered with a list")
        << int(Call::createWorkspace) << QString() << jsonReply("[]") << kParseFailure;
    // Although the operation returns no value, its answer is still decoded, so broken JSON fails
    // it. The branch update in the next row is more lenient.
    QTest::newRow("name update needs a readable answer")
        << int(Call::updateWorkspaceName) << QString() << jsonReply("{oops") << kParseFailure;
    QTest::newRow("branch update takes any answer")
        << int(Call::updateBranch) << QString() << jsonReply(R"([{"x":1}])") << QStringLiteral("done");
    // Ignoring the content of a successful answer does not hide a refusal: status 403 still turns
    // into a failure with the server's text.
    QTest::newRow("refused activation") << int(Call::updateUserActivation) << QStringLiteral("1")
                                        << Reply::text("Not allowed", 403) << QStringLiteral("Not allowed");
}

// Checks only how the answer is read. What gets sent is covered by requests().
void TestWorkspaceData::answers() {
    QFETCH(int, call);
    QFETCH(QString, arg);
    QFETCH(Reply, reply);
    QFETCH(QString, outcome);
    ScriptedHttpServer server([&](const Request &) { return reply; });
    WorkspaceSetup setup(server);
    QCOMPARE(run(*setup.repository(), Call(call), arg), outcome);
}

void TestWorkspaceData::createWorkspace_data() {
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<Reply>("uploadReply");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("sentImage"); // "image_url" of the body; "null" for null
    QTest::addColumn<QString>("outcome");

    // The upload service reports through its body: the code tells whether the file was stored, and
    // the message then holds its link.
    const Reply uploaded = jsonReply(R"({"code":201,"message":"http://files/ws/logo.png"})");
    // The upload reply is filled in but not used, since without a logo only the creation request
    // is expected.
    QTest::newRow("without image") << false << uploaded << QStringList{"POST /api/workspace"}
                                   << QStringLiteral("null") << QStringLiteral("w9");
    QTest::newRow("logo uploaded first")
        << true << uploaded << QStringList{"POST /storage/upload_file", "POST /api/workspace"}
        << QStringLiteral("\"http://files/ws/logo.png\"") << QStringLiteral("w9");
    // The request itself is answered normally and only the code in the body says 500, so that code
    // must be checked as well. No creation follows, which leaves the empty sentImage uncompared.
    QTest::newRow("refused upload sends nothing")
        << true << jsonReply(R"({"code":500,"message":"disk full"})")
        << QStringList{"POST /storage/upload_file"} << QString()
        << QStringLiteral("Exception: Failed to upload file !");
    QTest::newRow("failed upload request sends nothing")
        << true << Reply::text("File too large", 413) << QStringList{"POST /storage/upload_file"} << QString()
        << QStringLiteral("File too large");
}

// Follows a creation from the optional upload to the final request, checking the order of
// requests, the credentials of each and the link passed from one to the other.
void TestWorkspaceData::createWorkspace() {
    QFETCH(bool, withImage);
    QFETCH(Reply, uploadReply);
    QFETCH(QStringList, requests);
    QFETCH(QString, sentImage);
    QFETCH(QString, outcome);

    // One server plays both services and picks its answer by path, so the recorded requests keep
    // their order across the two.
    ScriptedHttpServer server([&](const Request &request) {
        return request.path() == "/storage/upload_file" ? uploadReply
                                                        : jsonReply(R"({"id":"w9","name":"Lab One"})");
    });
    WorkspaceSetup setup(server);
    const QString logo = setup.fixture.dir.filePath(QStringLiteral("logo.png"));
    {
        // The inner scope closes the file, which flushes the bytes to disk before the repository
        // reads them.
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("logo bytes");
    }
    // Held in a variable so that it can be inspected after the call. The model is passed by
    // pointer, so a change made to it inside the repository would show here.
    const WorkspaceModelPtr original = workspace();

    const auto result = await(setup.repository()->createWorkspace(
        original, withImage ? std::optional<QString>(logo) : std::nullopt));
    QCOMPARE(result.isValue() ? *result.value()->id : result.failure().message, outcome);
    // Comparing the full list in order proves that the upload comes first and that nothing is sent
    // after a failed one.
    QCOMPARE(requestLines(server), requests);
    // The caller's workspace is not changed; a copy is sent.
    QCOMPARE(original->imageUrl, std::optional<QString>(QStringLiteral("http://img/w1.png")));

    for (const Request &request : server.requests()) {
        if (request.path() == "/storage/upload_file") {
            QVERIFY(carriesAssetCredentials(request));
            const auto parts = parseMultipart(request);
            // The file comes first and the JSON naming its bucket and folder second. The checks
            // below rely on that order.
            QCOMPARE(parts.size(), 2);
            QCOMPARE(parts[0].data, QByteArray("logo bytes"));
            QCOMPARE(parts[1].data, QStringLiteral("{\"bucketName\":\"%1\",\"path\":\"%2\"}")
                                        .arg(Env::tarvexBucket(), Env::workspaceImagesFolder())
                                        .toUtf8());
        } else {
            QVERIFY(carriesMainCredentials(request));
            const auto body = nlohmann::json::parse(request.body.toStdString());
            // dump() gives null for a null value and keeps the quotes around a text, which is why
            // the expected link in the data rows contains escaped quotes.
            QCOMPARE(QString::fromStdString(body["image_url"].dump()), sentImage);
            QCOMPARE(QString::fromStdString(body["name"].get<std::string>()), QStringLiteral("Lab One"));
        }
    }
}

void TestWorkspaceData::closedWhileRequestRuns() {
    // The caller lets go of the repository (its dialog closed) while the logo
    // is being uploaded; the creation still follows once the upload is done.
    ScriptedHttpServer server([](const Request &request) {
        Reply reply = request.path() == "/storage/upload_file"
                          ? jsonReply(R"({"code":201,"message":"http://files/ws/logo.png"})")
                          : jsonReply(R"({"id":"w9","name":"Lab One"})");
        // Holds back both answers, so each request is still open well after createWorkspace() has
        // returned its task.
        reply.delayMs = 100;
        return reply;
    });
    WorkspaceSetup setup(server);
    const QString logo = setup.fixture.dir.filePath(QStringLiteral("logo.png"));
    {
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("logo bytes");
    }
    // The only shared pointer held here is a temporary that goes away at the end of this
    // statement, before the task is awaited. The running task must therefore keep alive whatever
    // it still needs for the second request. The setup and its modules remain until the test ends.
    auto task = setup.repository()->createWorkspace(workspace(), logo);
    const auto result = await(std::move(task));
    // Has to come before the next line, which reads the value without checking for a failure.
    QVERIFY(result.isValue());
    QCOMPARE(*result.value()->id, QStringLiteral("w9"));
    QCOMPARE(requestLines(server), (QStringList{"POST /storage/upload_file", "POST /api/workspace"}));
}

// Runs the tests under a QCoreApplication, which supplies an event loop without needing a display.
// The moc include below is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestWorkspaceData)
#include "tst_workspace_data.moc"
