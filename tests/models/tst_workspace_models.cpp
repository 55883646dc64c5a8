// The workspace family: workspaces, branches, roles, analytics, the list
// row wrapper, the request records and the platform user records; their
// keys, defaults, number kinds, equality (identity or value), copies and
// derived values.

#include "ModelTestSupport.h"

#include "records/JsonRead.h"
#include "records/branch/BranchModel.h"
#include "records/platform_user/CreatePlatformUserRequestModel.h"
#include "records/platform_user/PlatformUserResponsibility.h"
#include "records/requests/ActivateUserRequestModel.h"
#include "records/requests/CreateUserRequestModel.h"
#include "records/requests/UpdateUserAccessRequestModel.h"
#include "records/role/RoleModel.h"
#include "records/workspace/LastOrderModel.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceModelX.h"
#include "records/workspace/WorkspaceOrdersAnalytics.h"
#include "records/workspace/WorkspaceWrapper.h"
#include "records/workspace/WorkspaceWrapperX.h"

#include <QtTest>

#include <concepts>
#include <functional>

using namespace modeltest;

// Changed in place by controllers, so compared by identity only.
static_assert(!std::equality_comparable<WorkspaceModel>);
// Types without operator== cannot be put into QCOMPARE as objects, so the tests below compare the
// pointers that hold them, or the JSON text they write.
static_assert(!std::equality_comparable<BranchModel>);
static_assert(!std::equality_comparable<LastOrderModel>);
// The other request records are compared by value in valueEquality. This one has no operator==, so
// it has no row there and is checked through its written JSON in requestWriters.
static_assert(!std::equality_comparable<CreateUserRequestModel>);

// Makes these types known to Qt's meta-type system, so they can be column types in addColumn and
// QFETCH. The macro has to stand outside any namespace and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(BranchModel::Changes)
Q_DECLARE_METATYPE(WorkspaceModel::Changes)
Q_DECLARE_METATYPE(std::function<void(const nlohmann::json &)>)
Q_DECLARE_METATYPE(std::function<bool()>)

namespace {

// Each counter has its own number from 1 to 14, so a reader or writer that mixes up two keys is
// noticed. The text has no spaces and follows the writer's key order, because
// analyticsReadAndWrite compares it character by character with the dumped record.
const QString kAnalytics = QStringLiteral(
    R"({"receivedOrders":1,"sentOrders":2,"receivedSubmittedOrders":3,"sentSubmittedOrders":4,)"
    R"("receivedPickupOrders":5,"sentPickupOrders":6,"receivedProcessingOrders":7,"sentProcessingOrders":8,)"
    R"("receivedCanceledOrders":9,"sentCanceledOrders":10,"receivedFinishedOrders":11,"sentFinishedOrders":12,)"
    R"("receivedPendingOrders":13,"sentPendingOrders":14})");

// What a workspace read from nothing but the name "Lab" writes. The comparison is on text, so key
// order and number kinds count: active is the integer 1, verified the real 0.0. Unset id, creator,
// date and main-list flag are null, while an unset image is an empty text and unset lists are [].
const QString kMinimalWorkspaceWritten =
    QStringLiteral(R"({"id":null,"createdBy":null,"createdAt":null,"image_url":"","name":"Lab","active":1,)"
                   R"("verified":0.0,"hasMainPriceList":null,"branches":[],"roles":[]})");

// Gives the minimal text with one part exchanged, so a row states just what differs from the
// defaults. The search text must match the constant exactly, quotes and key included: replace()
// changes every match and returns the text unchanged when there is none.
QString withMinimalWorkspace(const QString &from, const QString &to) {
    // replace() works in place, so it needs a copy of the constant.
    return QString(kMinimalWorkspaceWritten).replace(from, to);
}

// Built from kAnalytics when the program starts. Constants of one source file are initialized from
// top to bottom, so kAnalytics must stay defined above this one. The last-order part gives just
// the received date, which lets wrapperReadAndWrite see the missing sent date come out as null.
const QString kWrapper =
    QStringLiteral(R"({"workSpace":{"id":"w1","name":"Lab"},"workspaceOrdersAnalytics":%1,)"
                   R"("lastSubmittedOrder":{"lastSubmittedReceivedOrder":"2024-05-01T09:00:00.000Z"}})")
        .arg(kAnalytics);

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. A
// slot whose name ends in _data fills a table first, and the slot without that ending then runs
// once for each row. A new test that is not declared in this section is not run. The tests share
// no members, just the constants above.
class TestWorkspaceModels : public QObject {
    Q_OBJECT

private slots:
    // In each table, "input" is the JSON handed to fromJson and "written" the exact text expected
    // back from toJson.
    void readAndWriteWorkspace_data();
    void readAndWriteWorkspace();
    void readAndWriteBranch_data();
    void readAndWriteBranch();
    void readAndWriteRole_data();
    void readAndWriteRole();
    void readFailures_data();
    void readFailures();
    void analyticsNeedsEveryCounter_data();
    void analyticsNeedsEveryCounter();
    void analyticsReadAndWrite();
    void wrapperReadAndWrite();
    void identityRecords();
    void valueEquality_data();
    void valueEquality();
    void workspaceCopy_data();
    void workspaceCopy();
    void branchCopy_data();
    void branchCopy();
    void lastOrderAt_data();
    void lastOrderAt();
    void toPlatformUserResponsibility();
    void toPlatformUserResponsibilityNeedsIds_data();
    void toPlatformUserResponsibilityNeedsIds();
    void requestWriters_data();
    void requestWriters();
    void textForms_data();
    void textForms();
    void listAnswers_data();
    void listAnswers();
    void integerReading_data();
    void integerReading();
};

void TestWorkspaceModels::readAndWriteWorkspace_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    // The name is the one key the reader insists on; a workspace without it is refused in
    // readFailures.
    QTest::newRow("only a name: every default")
        << QStringLiteral(R"({"name":"Lab"})") << kMinimalWorkspaceWritten;
    // A key that is present with null must act like a missing key. Both lists become empty lists
    // and not null, so code that walks branches or roles needs no separate case for them.
    QTest::newRow("null keys take the defaults")
        << QStringLiteral(
               R"({"name":"Lab","id":null,"createdBy":null,"createdAt":null,"image_url":null,)"
               R"("imageUrl":null,"active":null,"verified":null,"hasMainPriceList":null,"branches":null,)"
               R"("roles":null})")
        << kMinimalWorkspaceWritten;
    QTest::newRow("image from \"imageUrl\" is written as \"image_url\"")
        << QStringLiteral(R"({"name":"Lab","imageUrl":"b.png"})")
        << withMinimalWorkspace("\"image_url\":\"\"", "\"image_url\":\"b.png\"");
    // The snake-case key has priority when both hold a text. Together with the two rows around it
    // this fixes the order: "image_url" if it is not null, then "imageUrl", then the empty text.
    // Writing goes to "image_url" in each case.
    QTest::newRow("\"image_url\" wins over \"imageUrl\"")
        << QStringLiteral(R"({"name":"Lab","image_url":"a.png","imageUrl":"b.png"})")
        << withMinimalWorkspace("\"image_url\":\"\"", "\"image_url\":\"a.png\"");
    QTest::newRow("null \"image_url\" falls back to \"imageUrl\"")
        << QStringLiteral(R"({"name":"Lab","image_url":null,"imageUrl":"b.png"})")
        << withMinimalWorkspace("\"image_url\":\"\"", "\"image_url\":\"b.png\"");
    // 1.7 becomes 1, cut off and not rounded to 2, which equals the default and so gives the
    // minimal text.
    QTest::newRow("active drops the fraction")
        << QStringLiteral(R"({"name":"Lab","active":1.7})") << kMinimalWorkspaceWritten;
    QTest::newRow("inactive") << QStringLiteral(R"({"name":"Lab","active":0})")
                              << withMinimalWorkspace("\"active\":1", "\"active\":0");
    // verified is a real number even when the input is an integer: 1 is written as 1.0. active
    // goes the other way and is written without a fraction.
    QTest::newRow("verified 1 is written as a real")
        << QStringLiteral(R"({"name":"Lab","verified":1})")
        << withMinimalWorkspace("\"verified\":0.0", "\"verified\":1.0");
    QTest::newRow("verified keeps a fraction")
        << QStringLiteral(R"({"name":"Lab","verified":0.5})")
        << withMinimalWorkspace("\"verified\":0.0", "\"verified\":0.5");
    // The input keys are shuffled on purpose, so the expected order can come from the writer
    // alone. The nested records show their own rules: the same 0 for active is written as 0 by the
    // workspace and as 0.0 by the branch, and the role, which gives no active, is written with
    // false.
    QTest::newRow("every field")
        << QStringLiteral(
               R"({"roles":[{"name":"Tech","id":"r1"}],"name":"Lab","id":"w1","createdBy":"admin",)"
               R"("createdAt":"2024-05-01T09:07:00.000Z","image_url":"a.png","active":0,"verified":1.0,)"
               R"("hasMainPriceList":true,"branches":[{"name":"Main","id":"b1","active":0}]})")
        << QStringLiteral(
               R"({"id":"w1","createdBy":"admin","createdAt":"2024-05-01T09:07:00.000Z",)"
               R"("image_url":"a.png","name":"Lab","active":0,"verified":1.0,"hasMainPriceList":true,)"
               R"("branches":[{"name":"Main","address":"","phone":"","location":"","active":0.0,"id":"b1",)"
               R"("workSpaceId":null}],"roles":[{"id":"r1","name":"Tech","active":false}]})");
    // The time is not converted to UTC: 09:07 at +02:00 stays as it is and does not become 07:07Z.
    // The writer adds just the milliseconds, .000.
    QTest::newRow("a date with an offset keeps it")
        << QStringLiteral(R"({"name":"Lab","createdAt":"2024-05-01T09:07:00+02:00"})")
        << withMinimalWorkspace("\"createdAt\":null", "\"createdAt\":\"2024-05-01T09:07:00.000+02:00\"");
}

void TestWorkspaceModels::readAndWriteWorkspace() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    const WorkspaceModelPtr workspace = WorkspaceModel::fromJson(parse(input));
    // QVERIFY leaves the test function when it fails, so the next line does not follow a null
    // pointer.
    QVERIFY(workspace);
    QCOMPARE(dump(workspace->toJson()), written);
}

void TestWorkspaceModels::readAndWriteBranch_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    // A branch is active by default like a workspace, but as the real 1.0. Its address, phone and
    // location default to empty texts, its two ids to null.
    const QString minimal =
        QStringLiteral(R"({"name":"B","address":"","phone":"","location":"","active":1.0,)"
                       R"("id":null,"workSpaceId":null})");
    QTest::newRow("only a name") << QStringLiteral(R"({"name":"B"})") << minimal;
    QTest::newRow("null keys take the defaults")
        << QStringLiteral(
               R"({"name":"B","address":null,"phone":null,"location":null,"active":null,"id":null,)"
               R"("workSpaceId":null})")
        << minimal;
    // Keys are matched by exact case. The branch uses "workSpaceId" with a capital S, while the
    // request records use "workspaceId". The wrong spelling is no error here: the key is ignored
    // and the id stays null.
    QTest::newRow("\"workspaceId\" is not the key")
        << QStringLiteral(R"({"name":"B","workspaceId":"w1"})") << minimal;
    // "1.0" occurs once in the minimal text, as the value of active, so this short pattern is
    // enough. A new default containing 1.0 would be changed as well.
    QTest::newRow("inactive is written as a real")
        << QStringLiteral(R"({"name":"B","active":0})") << QString(minimal).replace("1.0", "0.0");
    QTest::newRow("every field")
        << QStringLiteral(R"({"workSpaceId":"w1","id":"b1","active":1,"location":"30.1,31.2","phone":"02",)"
                          R"("address":"Nile St","name":"B"})")
        << QStringLiteral(
               R"({"name":"B","address":"Nile St","phone":"02","location":"30.1,31.2","active":1.0,)"
               R"("id":"b1","workSpaceId":"w1"})");
}

void TestWorkspaceModels::readAndWriteBranch() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    QCOMPARE(dump(BranchModel::fromJson(parse(input))->toJson()), written);
}

void TestWorkspaceModels::readAndWriteRole_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    // A role is inactive unless it says otherwise, the opposite of workspaces and branches, whose
    // active defaults to 1. It is also a true or false flag and not a number; readFailures shows
    // that 1 is refused.
    QTest::newRow("only a name: inactive") << QStringLiteral(R"({"name":"Tech"})")
                                           << QStringLiteral(R"({"id":null,"name":"Tech","active":false})");
    QTest::newRow("null active: inactive") << QStringLiteral(R"({"name":"Tech","active":null})")
                                           << QStringLiteral(R"({"id":null,"name":"Tech","active":false})");
    QTest::newRow("every field") << QStringLiteral(R"({"active":true,"name":"Tech","id":"r1"})")
                                 << QStringLiteral(R"({"id":"r1","name":"Tech","active":true})");
}

void TestWorkspaceModels::readAndWriteRole() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    QCOMPARE(dump(RoleModel::fromJson(parse(input)).toJson()), written);
}

// One table covers five record types. Each row carries the reader to call, the input, and the full
// message expected, so the wording of the messages is fixed here as well.
void TestWorkspaceModels::readFailures_data() {
    QTest::addColumn<std::function<void(const nlohmann::json &)>>("read");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");

    // Typed as std::function and not auto, because a table cell must have exactly the type of its
    // column, which a bare lambda has not. The record that is read is dropped, since just the
    // exception matters.
    const std::function<void(const nlohmann::json &)> workspace = [](const nlohmann::json &j) {
        WorkspaceModel::fromJson(j);
    };
    const std::function<void(const nlohmann::json &)> branch = [](const nlohmann::json &j) {
        BranchModel::fromJson(j);
    };
    const std::function<void(const nlohmann::json &)> role = [](const nlohmann::json &j) {
        RoleModel::fromJson(j);
    };
    const std::function<void(const nlohmann::json &)> wrapper = [](const nlohmann::json &j) {
        WorkspaceWrapper::fromJson(j);
    };
    const std::function<void(const nlohmann::json &)> lastOrder = [](const nlohmann::json &j) {
        LastOrderModel::fromJson(j);
    };

    QTest::newRow("workspace without name") << workspace << QStringLiteral(R"({"id":"w"})")
                                            << QStringLiteral(R"(WorkspaceModel: "name" is required)");
    QTest::newRow("workspace name as number") << workspace << QStringLiteral(R"({"name":1})")
                                              << QStringLiteral(R"(WorkspaceModel: "name" must be a text)");
    QTest::newRow("workspace active as text")
        << workspace << QStringLiteral(R"({"name":"L","active":"1"})")
        << QStringLiteral(R"(WorkspaceModel: "active" must be a number)");
    // A flag is not taken as a number: true does not become 1.0. The role's active shows the
    // reverse, where 1 is not taken as true.
    QTest::newRow("workspace verified as flag")
        << workspace << QStringLiteral(R"({"name":"L","verified":true})")
        << QStringLiteral(R"(WorkspaceModel: "verified" must be a number)");
    QTest::newRow("workspace image as number")
        << workspace << QStringLiteral(R"({"name":"L","image_url":3})")
        << QStringLiteral(R"(WorkspaceModel: "image_url" must be a text)");
    QTest::newRow("workspace date not ISO-8601")
        << workspace << QStringLiteral(R"({"name":"L","createdAt":"yesterday"})")
        << QStringLiteral(R"(WorkspaceModel: "createdAt" must be an ISO-8601 date-time text)");
    // Two checks stand behind a date, with a message for each: first it must be a text, then the
    // text must be a date. 17 fails the first, "yesterday" in the row above fails the second.
    QTest::newRow("workspace date as number")
        << workspace << QStringLiteral(R"({"name":"L","createdAt":17})")
        << QStringLiteral(R"(WorkspaceModel: "createdAt" must be a text)");
    QTest::newRow("workspace main-list flag as text")
        << workspace << QStringLiteral(R"({"name":"L","hasMainPriceList":"yes"})")
        << QStringLiteral(R"(WorkspaceModel: "hasMainPriceList" must be a flag)");
    QTest::newRow("workspace branches not a list")
        << workspace << QStringLiteral(R"({"name":"L","branches":{}})")
        << QStringLiteral(R"(WorkspaceModel: "branches" must be a list of objects)");
    // A wrong element gives the same message as a value that is no list at all, and the message
    // does not say which element it was.
    QTest::newRow("workspace branch not an object")
        << workspace << QStringLiteral(R"({"name":"L","branches":[1]})")
        << QStringLiteral(R"(WorkspaceModel: "branches" must be a list of objects)");
    // The failure of a nested record comes through unchanged: the message names RoleModel and not
    // the workspace that was being read.
    QTest::newRow("workspace role without name")
        << workspace << QStringLiteral(R"({"name":"L","roles":[{"id":"r"}]})")
        << QStringLiteral(R"(RoleModel: "name" is required)");
    QTest::newRow("branch without name")
        << branch << QStringLiteral(R"({"id":"b"})") << QStringLiteral(R"(BranchModel: "name" is required)");
    QTest::newRow("branch active as text") << branch << QStringLiteral(R"({"name":"B","active":"1"})")
                                           << QStringLiteral(R"(BranchModel: "active" must be a number)");
    QTest::newRow("branch phone as number") << branch << QStringLiteral(R"({"name":"B","phone":2})")
                                            << QStringLiteral(R"(BranchModel: "phone" must be a text)");
    QTest::newRow("role without name")
        << role << QStringLiteral(R"({"active":true})") << QStringLiteral(R"(RoleModel: "name" is required)");
    QTest::newRow("role active as number") << role << QStringLiteral(R"({"name":"R","active":1})")
                                           << QStringLiteral(R"(RoleModel: "active" must be a flag)");
    QTest::newRow("wrapper without workspace")
        << wrapper << QStringLiteral(R"({})")
        << QStringLiteral(R"(WorkspaceWrapper: "workSpace" is required)");
    // Another exact-case key: "workspace" counts as missing, and since this section is required
    // the read fails, unlike the ignored "workspaceId" of a branch.
    QTest::newRow("wrapper key spelled \"workspace\"")
        << wrapper << QStringLiteral(R"({"workspace":{"name":"L"}})")
        << QStringLiteral(R"(WorkspaceWrapper: "workSpace" is required)");
    // A list is refused, but null is accepted for this section and means there are no analytics,
    // as wrapperReadAndWrite shows.
    QTest::newRow("wrapper analytics not an object")
        << wrapper << QStringLiteral(R"({"workSpace":{"name":"L"},"workspaceOrdersAnalytics":[]})")
        << QStringLiteral(R"(WorkspaceWrapper: "workspaceOrdersAnalytics" must be an object)");
    // The text has the shape of a date, but month 13 and day 45 do not exist, so a check of the
    // pattern alone would let it through.
    QTest::newRow("last order date not a date")
        << lastOrder << QStringLiteral(R"({"lastSubmittedSentOrder":"2024-13-45"})")
        << QStringLiteral(R"(LastOrderModel: "lastSubmittedSentOrder" must be an ISO-8601 date-time text)");
    // The whole value has the wrong kind, so there is no key to name and the message takes another
    // form than the rows above.
    QTest::newRow("list instead of object")
        << workspace << QStringLiteral(R"([{"name":"L"}])")
        << QStringLiteral("A WorkspaceModel must be read from a JSON object");
}

void TestWorkspaceModels::readFailures() {
    QFETCH(std::function<void(const nlohmann::json &)>, read);
    QFETCH(QString, input);
    QFETCH(QString, error);
    // Parsed outside formatError, so that a typing error in the row's own JSON is not mistaken for
    // the record's refusal.
    const nlohmann::json json = parse(input);
    // If the reader accepts the input, formatError gives "<no error>", the text listAnswers also
    // tests for, and the comparison fails with that in view.
    QCOMPARE(formatError([&] { read(json); }), error);
}

// The rows come from the keys of kAnalytics itself, fourteen at present, so a counter added to
// that constant is tested without a change here.
void TestWorkspaceModels::analyticsNeedsEveryCounter_data() {
    QTest::addColumn<QString>("key");
    const nlohmann::json full = parse(kAnalytics);
    for (auto it = full.begin(); it != full.end(); ++it)
        QTest::newRow(it.key().c_str()) << QString::fromStdString(it.key());
}

void TestWorkspaceModels::analyticsNeedsEveryCounter() {
    QFETCH(QString, key);
    nlohmann::json json = parse(kAnalytics);
    // The first half proves that the key must be there. Just one key is missing, so the message
    // can name no other.
    json.erase(key.toStdString());
    QCOMPARE(formatError([&] { WorkspaceOrdersAnalytics::fromJson(json); }),
             QStringLiteral("WorkspaceOrdersAnalytics: \"%1\" is required").arg(key));
    // Puts the erased key back, since operator[] creates a missing entry, this time holding a
    // text. A text made of digits must still be refused and not turned into the number 3.
    json[key.toStdString()] = "3";
    QCOMPARE(formatError([&] { WorkspaceOrdersAnalytics::fromJson(json); }),
             QStringLiteral("WorkspaceOrdersAnalytics: \"%1\" must be a number").arg(key));
}

void TestWorkspaceModels::analyticsReadAndWrite() {
    nlohmann::json json = parse(kAnalytics);
    // Counters accept reals and drop the fraction: 1.9 is read as 1 and, below, 14.0 as 14. Both
    // land on the numbers in kAnalytics, so the text written at the end must equal that constant
    // with no trace of the reals.
    json["receivedOrders"] = 1.9;
    json["sentPendingOrders"] = 14.0;
    const WorkspaceOrdersAnalytics analytics = WorkspaceOrdersAnalytics::fromJson(json);
    QCOMPARE(analytics.receivedOrders, 1);
    // 3 fits receivedOrders 1 plus sentOrders 2. Adding up all fourteen counters would give 105,
    // so the per-state counters must not be counted again.
    QCOMPARE(analytics.totalOrders(), 3);
    // Written back as integers, in declared order.
    QCOMPARE(dump(analytics.toJson()), kAnalytics);
}

void TestWorkspaceModels::wrapperReadAndWrite() {
    // The workspace section gives just id and name, and the analytics and one last-order date are
    // filled. The text written must therefore show defaults and nulls in the nested records too.
    const WorkspaceWrapper wrapper = WorkspaceWrapper::fromJson(parse(kWrapper));
    QCOMPARE(dump(wrapper.toJson()),
             QStringLiteral(
                 R"({"workSpace":{"id":"w1","createdBy":null,"createdAt":null,"image_url":"",)"
                 R"("name":"Lab","active":1,"verified":0.0,"hasMainPriceList":null,"branches":[],)"
                 R"("roles":[]},"workspaceOrdersAnalytics":%1,"lastSubmittedOrder":{)"
                 R"("lastSubmittedReceivedOrder":"2024-05-01T09:00:00.000Z","lastSubmittedSentOrder":null}})")
                 .arg(kAnalytics));

    // Covers the two ways a section can be absent: the analytics are null, the last order has no
    // key at all. Both leave the field unset.
    const WorkspaceWrapper bare = WorkspaceWrapper::fromJson(
        parse(QStringLiteral(R"({"workSpace":{"name":"L"},"workspaceOrdersAnalytics":null})")));
    QVERIFY(!bare.workspaceOrdersAnalytics);
    QVERIFY(!bare.lastSubmittedOrder);
    const nlohmann::ordered_json written = bare.toJson();
    // at() throws when the key does not exist, so this checks two things: that the key is written
    // even for an unset section, and that its value is null.
    QVERIFY(written.at("workspaceOrdersAnalytics").is_null());
    QVERIFY(written.at("lastSubmittedOrder").is_null());
}

void TestWorkspaceModels::identityRecords() {
    // Both wrappers are read from this one value, so a difference between them cannot come from
    // the input.
    const nlohmann::json json = parse(kWrapper);
    const WorkspaceWrapper first = WorkspaceWrapper::fromJson(json);
    const WorkspaceWrapper second = WorkspaceWrapper::fromJson(json);

    // Read twice, the same JSON gives different objects, so the wrappers
    // holding them differ although the analytics are equal.
    QVERIFY(first.workSpace != second.workSpace);
    QCOMPARE(first.workspaceOrdersAnalytics, second.workspaceOrdersAnalytics);
    // One differing field is enough. The workspace is compared by pointer, so a list that is read
    // again holds wrappers unequal to the old ones even when no data changed.
    QVERIFY(!(first == second));

    // A wrapper holding the very same objects is equal, with the same hash.
    WorkspaceWrapper same = first;
    QVERIFY(same == first);
    // Equal wrappers must have equal hashes, or hash containers would fail to find them. Both
    // kinds are checked, qHash for Qt containers and std::hash for the standard ones.
    QCOMPARE(qHash(same), qHash(first));
    QCOMPARE(std::hash<WorkspaceWrapper>{}(same), std::hash<WorkspaceWrapper>{}(first));

    // A change made through one holder is seen by every holder.
    same.workSpace->name = QStringLiteral("Renamed");
    // Copying a wrapper does not copy its workspace. Both hold the same WorkspaceModel, so
    // renaming it through one is a change to the other.
    QCOMPARE(first.workSpace->name, QStringLiteral("Renamed"));
    QVERIFY(same == first);

    // Analytics compare by value.
    same.workspaceOrdersAnalytics->sentOrders += 1;
    // The analytics, unlike the workspace, belong to each wrapper. Adding 1 makes sentOrders 3 in
    // the copy while the first wrapper keeps 2, so the two are no longer equal.
    QVERIFY(!(same == first));

    // Each read workspace has lists of its own.
    const WorkspaceModelPtr a =
        WorkspaceModel::fromJson(parse(QStringLiteral(R"({"name":"L","branches":[]})")));
    const WorkspaceModelPtr b =
        WorkspaceModel::fromJson(parse(QStringLiteral(R"({"name":"L","branches":[]})")));
    a->branches.append(BranchModel::fromJson(parse(QStringLiteral(R"({"name":"new"})"))));
    // Would be 1 if workspaces read from an empty list shared one list object.
    QCOMPARE(b->branches.size(), 0);
}

// Value records: equal when every field is, with equal hashes; one field
// apart makes them differ.
void TestWorkspaceModels::valueEquality_data() {
    // The records have different types, which a single column cannot hold, so each row carries
    // three ready-made checks instead. The lambdas capture by value because valueEquality calls
    // them after this function has returned and its local records are gone.
    QTest::addColumn<std::function<bool()>>("equal");
    QTest::addColumn<std::function<bool()>>("sameHash");
    QTest::addColumn<std::function<bool()>>("differs");

    const RoleModel role =
        RoleModel::fromJson(parse(QStringLiteral(R"({"id":"r","name":"Tech","active":true})")));
    QTest::newRow("role") << std::function<bool()>([=] {
        return role ==
               RoleModel::fromJson(parse(QStringLiteral(R"({"active":true,"name":"Tech","id":"r"})")));
    }) << std::function<bool()>([=] {
        // The second record is built once from JSON with the keys in another order and once field
        // by field. Neither way of making it may influence the hash.
        return qHash(role) == qHash(RoleModel::fromJson(
                                  parse(QStringLiteral(R"({"active":true,"name":"Tech","id":"r"})")))) &&
               std::hash<RoleModel>{}(role) ==
                   std::hash<RoleModel>{}(RoleModel{role.id, role.name, role.active});
    }) << std::function<bool()>([=] {
        return role != RoleModel{role.id, role.name, false};
    });

    const ActivateUserRequestModel activate{QStringLiteral("u"), QStringLiteral("w"), QStringLiteral("1")};
    QTest::newRow("user activation request")
        << std::function<bool()>([=] {
               return activate == ActivateUserRequestModel{"u", "w", "1"};
           })
        << std::function<bool()>([=] {
               return qHash(activate) == qHash(ActivateUserRequestModel{"u", "w", "1"});
           })
        // The workspace id is not written, but it is part of the value.
        << std::function<bool()>([=] {
               return activate != ActivateUserRequestModel{"u", "other", "1"};
           });

    const UpdateUserAccessRequestModel access{QStringLiteral("u"), "w", "r", {"b1", "b2"}};
    QTest::newRow("user access request") << std::function<bool()>([=] {
        return access == UpdateUserAccessRequestModel{"u", "w", "r", {"b1", "b2"}};
    }) << std::function<bool()>([=] {
        return qHash(access) == qHash(UpdateUserAccessRequestModel{"u", "w", "r", {"b1", "b2"}});
    }) << std::function<bool()>([=] {
        // The order of the branch ids is part of the value: {b1, b2} and {b2, b1} are different
        // requests, although they name the same branches.
        return access != UpdateUserAccessRequestModel{"u", "w", "r", {"b2", "b1"}};
    });

    const PlatformUserResponsibility responsibility{"w", {"b1", "b2"}};
    const CreatePlatformUserRequestModel create{"010", "ADMIN", {responsibility}};
    QTest::newRow("platform user request") << std::function<bool()>([=] {
        return create == CreatePlatformUserRequestModel{
                             "010", "ADMIN", {PlatformUserResponsibility{"w", {"b1", "b2"}}}};
    }) << std::function<bool()>([=] {
        // Equality and hash must reach through the list of responsibilities into each one's list
        // of branch ids. The records compared here are built separately or copied, so a hash taken
        // from addresses would fail.
        return qHash(create) == qHash(CreatePlatformUserRequestModel{
                                    "010", "ADMIN", {PlatformUserResponsibility{"w", {"b1", "b2"}}}}) &&
               std::hash<CreatePlatformUserRequestModel>{}(create) ==
                   std::hash<CreatePlatformUserRequestModel>{}(CreatePlatformUserRequestModel(create));
    }) << std::function<bool()>([=] {
        // Two single differences, each of which must be enough: first a branch id missing deep
        // inside a responsibility, then another user type with the same responsibilities.
        return create != CreatePlatformUserRequestModel{"010",
                                                        "ADMIN",
                                                        {PlatformUserResponsibility{"w", {"b1"}}}} &&
               create != CreatePlatformUserRequestModel{"010", "SORTING_AGENT", {responsibility}};
    });

    const WorkspaceOrdersAnalytics analytics = WorkspaceOrdersAnalytics::fromJson(parse(kAnalytics));
    QTest::newRow("analytics") << std::function<bool()>([=] {
        return analytics == WorkspaceOrdersAnalytics::fromJson(parse(kAnalytics));
    }) << std::function<bool()>([=] {
        return qHash(analytics) == qHash(WorkspaceOrdersAnalytics::fromJson(parse(kAnalytics)));
    }) << std::function<bool()>([=] {
        WorkspaceOrdersAnalytics other = analytics;
        // Swapping 1 and 2 keeps the same set of numbers. A hash that just added up the counters
        // would not change, so this asks for one that depends on which counter holds which number.
        std::swap(other.receivedOrders, other.sentOrders);
        return other != analytics && qHash(other) != qHash(analytics);
    });
}

void TestWorkspaceModels::valueEquality() {
    QFETCH(std::function<bool()>, equal);
    QFETCH(std::function<bool()>, sameHash);
    QFETCH(std::function<bool()>, differs);
    // Checked in this order because a failed QVERIFY ends the row, and equal hashes are demanded
    // just of records that are equal.
    QVERIFY(equal());
    QVERIFY(sameHash());
    QVERIFY(differs());
}

void TestWorkspaceModels::workspaceCopy_data() {
    // Changes must tell three cases apart for the image: not given keeps it, std::nullopt clears
    // it, a text replaces it. The name cannot be absent in a workspace, so for the name
    // std::nullopt means the same as not given.
    QTest::addColumn<WorkspaceModel::Changes>("changes");
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QString>("name");

    // Qt Test turns a plain string literal into a QString cell, so these fit the QString columns
    // without QStringLiteral.
    QTest::newRow("nothing given keeps both") << WorkspaceModel::Changes{} << "a.png"
                                              << "Lab";
    QTest::newRow("absent image clears it")
        << WorkspaceModel::Changes{.imageUrl = std::nullopt} << kAbsent << "Lab";
    QTest::newRow("image replaced") << WorkspaceModel::Changes{.imageUrl = QStringLiteral("b.png")} << "b.png"
                                    << "Lab";
    QTest::newRow("absent name keeps it") << WorkspaceModel::Changes{.name = std::nullopt} << "a.png"
                                          << "Lab";
    QTest::newRow("name replaced") << WorkspaceModel::Changes{.name = QStringLiteral("New")} << "a.png"
                                   << "New";
}

void TestWorkspaceModels::workspaceCopy() {
    QFETCH(WorkspaceModel::Changes, changes);
    QFETCH(QString, imageUrl);
    QFETCH(QString, name);

    // active 0 and verified 1 are the opposite of the defaults. A copy that forgot to carry them
    // over would show active 1 and verified 0.0 and fail below.
    const WorkspaceModelPtr original = WorkspaceModel::fromJson(
        parse(QStringLiteral(R"({"id":"w1","name":"Lab","image_url":"a.png","active":0,"verified":1,)"
                             R"("branches":[{"name":"B","id":"b1"}],"roles":[{"name":"R"}]})")));
    const WorkspaceModelPtr copy = original->copyWith(changes);

    // Compares pointers: even with no changes given, copyWith must return a new object and not the
    // original.
    QVERIFY(copy != original);
    QCOMPARE(show(copy->imageUrl), imageUrl);
    QCOMPARE(copy->name, name);
    QCOMPARE(copy->id, original->id);
    QCOMPARE(copy->active, 0);
    QCOMPARE(copy->verified, 1.0);
    // The same branch objects, so an in-place change shows in both.
    QCOMPARE(copy->branches.size(), 1);
    // Compares pointers too, since BranchModel has no operator==. Just the branches are shared;
    // the copy is a workspace of its own.
    QCOMPARE(copy->branches.first(), original->branches.first());
    QCOMPARE(copy->roles, original->roles);
    // The original is looked at last, to show that copyWith left it untouched in the rows that
    // clear or replace something.
    QCOMPARE(show(original->imageUrl), QStringLiteral("a.png"));
    QCOMPARE(original->name, QStringLiteral("Lab"));
}

void TestWorkspaceModels::branchCopy_data() {
    QTest::addColumn<BranchModel::Changes>("changes");
    QTest::addColumn<QString>("written");

    const QString full =
        QStringLiteral(R"({"name":"B","address":"A","phone":"P","location":"L","active":1.0,)"
                       R"("id":"b1","workSpaceId":"w1"})");
    QTest::newRow("nothing given keeps everything") << BranchModel::Changes{} << full;
    // std::nullopt has two meanings in one struct. For name and active, which a branch must have,
    // it keeps the old value; for the other five fields it clears them, as a later row shows.
    QTest::newRow("absent name and active keep them")
        << BranchModel::Changes{.name = std::nullopt, .active = std::nullopt} << full;
    // The replacements rely on "1.0" and "w1" each occurring once in the full text.
    QTest::newRow("active and workspace set")
        << BranchModel::Changes{.active = 0.0, .workSpaceId = QStringLiteral("w2")}
        << QString(full).replace("1.0", "0.0").replace("w1", "w2");
    // A cleared text is written as null and not as "". Reading that JSON again gives the empty
    // text, the reader's default for null, so a cleared field does not come back as absent after a
    // round trip.
    QTest::newRow("absent texts clear them")
        << BranchModel::Changes{.address = std::nullopt,
                                .phone = std::nullopt,
                                .location = std::nullopt,
                                .id = std::nullopt,
                                .workSpaceId = std::nullopt}
        << QStringLiteral(R"({"name":"B","address":null,"phone":null,"location":null,"active":1.0,"id":null,)"
                          R"("workSpaceId":null})");
    // The workspace id is the one optional field not given here, and it keeps "w1" while all its
    // neighbours change.
    QTest::newRow("edited texts")
        << BranchModel::Changes{.name = QStringLiteral("N"),
                                .address = QStringLiteral("A2"),
                                .phone = QStringLiteral("P2"),
                                .location = QStringLiteral("L2"),
                                .id = QStringLiteral("b9")}
        << QStringLiteral(R"({"name":"N","address":"A2","phone":"P2","location":"L2","active":1.0,"id":"b9",)"
                          R"("workSpaceId":"w1"})");
}

void TestWorkspaceModels::branchCopy() {
    QFETCH(BranchModel::Changes, changes);
    QFETCH(QString, written);
    const QString input = QStringLiteral(
        R"({"name":"B","address":"A","phone":"P","location":"L","active":1,"id":"b1","workSpaceId":"w1"})");
    const BranchModelPtr original = BranchModel::fromJson(parse(input));
    const BranchModelPtr copy = original->copyWith(changes);
    QVERIFY(copy != original);
    QCOMPARE(dump(copy->toJson()), written);
    // The expected text comes from reading the input again. It cannot be the input itself, because
    // active 1 is written as 1.0.
    QCOMPARE(dump(original->toJson()), dump(BranchModel::fromJson(parse(input))->toJson()));
}

void TestWorkspaceModels::lastOrderAt_data() {
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<QString>("expected");

    // Ends in the middle of the wrapper object. Each row adds the last-order object and then the
    // brace that closes the wrapper, which is why "{}}" has one closing brace more than it opens.
    const QString prefix = QStringLiteral(R"({"workSpace":{"name":"L"},"lastSubmittedOrder":)");
    QTest::newRow("no last order") << QStringLiteral(R"({"workSpace":{"name":"L"}})") << kAbsent;
    QTest::newRow("neither date") << prefix + QStringLiteral("{}}") << kAbsent;
    QTest::newRow("only received") << prefix +
                                          QStringLiteral(
                                              R"({"lastSubmittedReceivedOrder":"2024-05-01T09:00:00.000Z"}})")
                                   << "2024-05-01T09:00:00.000Z";
    QTest::newRow("only sent") << prefix + QStringLiteral(
                                               R"({"lastSubmittedSentOrder":"2024-05-02T09:00:00.000Z"}})")
                               << "2024-05-02T09:00:00.000Z";
    QTest::newRow("received is later")
        << prefix + QStringLiteral(R"({"lastSubmittedReceivedOrder":"2024-05-03T09:00:00.000Z",)"
                                   R"("lastSubmittedSentOrder":"2024-05-02T09:00:00.000Z"}})")
        << "2024-05-03T09:00:00.000Z";
    // Just one second lies between the two dates, so a comparison by day or minute would not find
    // the later one.
    QTest::newRow("sent is later") << prefix +
                                          QStringLiteral(
                                              R"({"lastSubmittedReceivedOrder":"2024-05-01T09:00:00.000Z",)"
                                              R"("lastSubmittedSentOrder":"2024-05-01T09:00:01.000Z"}})")
                                   << "2024-05-01T09:00:01.000Z";
    // The same instant written in two zones: the sent one is given.
    QTest::newRow("equal instants give the sent date")
        << prefix + QStringLiteral(R"({"lastSubmittedReceivedOrder":"2024-05-01T11:00:00.000+02:00",)"
                                   R"("lastSubmittedSentOrder":"2024-05-01T09:00:00.000Z"}})")
        << "2024-05-01T09:00:00.000Z";
}

void TestWorkspaceModels::lastOrderAt() {
    QFETCH(QString, wrapper);
    QFETCH(QString, expected);
    const std::optional<QDateTime> at =
        WorkspaceWrapperX::lastOrderAt(WorkspaceWrapper::fromJson(parse(wrapper)));
    // Compared as text so that the offset counts. In the row with equal instants, 11:00 at +02:00
    // is 09:00 UTC; returning the received date would print +02:00 and fail, though the two are
    // the same moment.
    QCOMPARE(at ? at->toString(Qt::ISODateWithMs) : kAbsent, expected);
}

void TestWorkspaceModels::toPlatformUserResponsibility() {
    const WorkspaceModelPtr workspace = WorkspaceModel::fromJson(parse(QStringLiteral(
        R"({"id":"w1","name":"L","branches":[{"name":"a","id":"b2"},{"name":"b","id":"b1"}]})")));
    const PlatformUserResponsibility responsibility =
        WorkspaceModelX::toPlatformUserResponsibilityModel(*workspace);
    QCOMPARE(responsibility.workspaceId, QStringLiteral("w1"));
    // The ids keep the order of the workspace's branches; sorting them would give b1 first.
    QCOMPARE(responsibility.branchId, (QStringList{"b2", "b1"}));
    QCOMPARE(dump(responsibility.toJson()), QStringLiteral(R"({"workspaceId":"w1","branchId":["b2","b1"]})"));

    const WorkspaceModelPtr bare =
        WorkspaceModel::fromJson(parse(QStringLiteral(R"({"id":"w2","name":"L"})")));
    // A workspace without branches gives an empty list and not null or a missing key.
    QCOMPARE(dump(WorkspaceModelX::toPlatformUserResponsibilityModel(*bare).toJson()),
             QStringLiteral(R"({"workspaceId":"w2","branchId":[]})"));
}

void TestWorkspaceModels::toPlatformUserResponsibilityNeedsIds_data() {
    // An id may be missing when a workspace or branch is read, but not when it is turned into a
    // responsibility. Each row therefore reads without error and fails at the conversion.
    QTest::addColumn<QString>("workspace");
    QTest::newRow("workspace without id")
        << QStringLiteral(R"({"name":"L","branches":[{"name":"a","id":"b"}]})");
    // The first branch has an id and the second has none. The whole conversion must fail; leaving
    // out the second branch would give a responsibility that covers less than the workspace.
    QTest::newRow("branch without id")
        << QStringLiteral(R"({"id":"w","name":"L","branches":[{"name":"a","id":"b"},)"
                          R"({"name":"c"}]})");
}

void TestWorkspaceModels::toPlatformUserResponsibilityNeedsIds() {
    QFETCH(QString, workspace);
    const WorkspaceModelPtr model = WorkspaceModel::fromJson(parse(workspace));
    QVERIFY_THROWS_EXCEPTION(FormatException, WorkspaceModelX::toPlatformUserResponsibilityModel(*model));
}

void TestWorkspaceModels::requestWriters_data() {
    // The records have different types, so each is dumped while the table is built and just the
    // text is stored. The test itself compares two strings.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    // active is a text here, so "0" is written in quotes, unlike the numbers and flags of the
    // records that are read.
    QTest::newRow("user activation: no workspace id")
        << dump(ActivateUserRequestModel{"u1", "w1", "0"}.toJson())
        << QStringLiteral(R"({"userId":"u1","active":"0"})");
    // The list key is "branchesId" in this request and "branchesIds" in the invitation below. The
    // spellings must not be unified on one side, since a writer that uses the other key fails its
    // row.
    QTest::newRow("user access: \"branchesId\"")
        << dump(UpdateUserAccessRequestModel{"u1", "w1", "r1", {"b1", "b2"}}.toJson())
        << QStringLiteral(R"({"userId":"u1","workspaceId":"w1","roleId":"r1","branchesId":["b1","b2"]})");
    // An absent user id is written as null; the key is not left out. An empty branch list is
    // written as [].
    QTest::newRow("user access without user id")
        << dump(UpdateUserAccessRequestModel{std::nullopt, "w1", "r1", {}}.toJson())
        << QStringLiteral(R"({"userId":null,"workspaceId":"w1","roleId":"r1","branchesId":[]})");
    QTest::newRow("user invitation: \"branchesIds\"")
        << dump(CreateUserRequestModel{"010", "w1", "r1", {"b1"}}.toJson())
        << QStringLiteral(R"({"phoneNumber":"010","workspaceId":"w1","roleId":"r1","branchesIds":["b1"]})");
    // Two responsibilities, one with a branch and one without, in the order given. The key
    // "branchId" is singular but holds a list.
    QTest::newRow("platform user")
        << dump(CreatePlatformUserRequestModel{"010", "ADMIN", {{"w1", {"b1"}}, {"w2", {}}}}.toJson())
        << QStringLiteral(R"({"phoneNumber":"010","userType":"ADMIN","responsibilities":[)"
                          R"({"workspaceId":"w1","branchId":["b1"]},{"workspaceId":"w2","branchId":[]}]})");
    QTest::newRow("sorting agent without responsibilities")
        << dump(CreatePlatformUserRequestModel{"010", "SORTING_AGENT", {}}.toJson())
        << QStringLiteral(R"({"phoneNumber":"010","userType":"SORTING_AGENT","responsibilities":[]})");
}

void TestWorkspaceModels::requestWriters() {
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
}

void TestWorkspaceModels::textForms_data() {
    // As in requestWriters, the text is made while the table is built, so records of different
    // types fit one column.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("role")
        << RoleModel::fromJson(parse(QStringLiteral(R"({"id":"r1","name":"Tech"})"))).toString()
        << QStringLiteral("RoleModel(id: r1, name: Tech, active: false)");
    // An empty text leaves nothing after the colon, while an absent value is spelled null. That
    // makes the two distinguishable here: address is empty, workSpaceId absent.
    QTest::newRow("branch")
        << BranchModel::fromJson(parse(QStringLiteral(R"({"name":"B","id":"b1"})")))->toString()
        << QStringLiteral("BranchModel(name: B, address: , phone: , location: , active: 1.0, "
                          "id: b1, workSpaceId: null)");
    // Uses the field name imageUrl, where the JSON key is "image_url". Nested branches and roles
    // are printed in full with their own text form, inside square brackets.
    QTest::newRow("workspace")
        << WorkspaceModel::fromJson(
               parse(QStringLiteral(
                   R"({"id":"w1","name":"Lab","createdAt":"2024-05-01T09:07:00.000Z",)"
                   R"("hasMainPriceList":false,"branches":[{"name":"B"}],"roles":[{"name":"R"}]})")))
               ->toString()
        << QStringLiteral(
               "WorkspaceModel(id: w1, createdBy: null, createdAt: 2024-05-01T09:07:00.000Z, imageUrl: , "
               "name: Lab, active: 1, verified: 0.0, hasMainPriceList: false, branches: [BranchModel(name: "
               "B, address: , phone: , location: , active: 1.0, id: null, workSpaceId: null)], roles: "
               "[RoleModel(id: null, name: R, active: false)])");
    // The input has no milliseconds and the text form adds .000, as the JSON writer does.
    QTest::newRow("last order") << LastOrderModel::fromJson(
                                       parse(QStringLiteral(
                                           R"({"lastSubmittedSentOrder":"2024-05-01T09:07:00Z"})")))
                                       ->toString()
                                << QStringLiteral("LastOrderModel(lastSubmittedReceivedOrder: null, "
                                                  "lastSubmittedSentOrder: 2024-05-01T09:07:00.000Z)");
    QTest::newRow("wrapper")
        << WorkspaceWrapper::fromJson(parse(QStringLiteral(R"({"workSpace":{"name":"L"}})"))).toString()
        << QStringLiteral(
               "WorkspaceWrapper(workSpace: WorkspaceModel(id: null, createdBy: null, createdAt: null, "
               "imageUrl: , name: L, active: 1, verified: 0.0, hasMainPriceList: null, branches: [], "
               "roles: []), workspaceOrdersAnalytics: null, lastSubmittedOrder: null)");
    QTest::newRow("user activation") << ActivateUserRequestModel{"u", "w", "1"}.toString()
                                     << QStringLiteral(
                                            "ActivateUserRequestModel(userId: u, workspaceId: w, active: 1)");
    QTest::newRow("user access")
        << UpdateUserAccessRequestModel{std::nullopt, "w", "r", {"b1", "b2"}}.toString()
        << QStringLiteral("UpdateUserAccessRequestModel(userId: null, workspaceId: w, "
                          "roleId: r, branchesId: [b1, b2])");
    QTest::newRow("platform user request")
        << CreatePlatformUserRequestModel{"010", "ADMIN", {{"w", {"b"}}}}.toString()
        << QStringLiteral(
               "CreatePlatformUserRequestModel(phoneNumber: 010, userType: ADMIN, responsibilities: "
               "[PlatformUserResponsibility(workspaceId: w, branchId: [b])])");
}

void TestWorkspaceModels::textForms() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// List answers are read element by element; one bad element fails the list.
void TestWorkspaceModels::listAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");

    // The names are out of alphabetical order, so a sorted result would be noticed.
    QTest::newRow("in answer order") << QStringLiteral(R"([{"name":"b"},{"name":"a"}])") << "b,a";
    QTest::newRow("empty list") << QStringLiteral("[]") << "";
    // Asks for a bare list. An object that holds its list under a key such as "content" is
    // refused, so a caller must take the list out first.
    QTest::newRow("object instead of list")
        << QStringLiteral(R"({"content":[]})") << "Expected a list of WorkspaceModel objects";
    QTest::newRow("element not an object")
        << QStringLiteral(R"([{"name":"a"},"b"])") << "Expected a list of WorkspaceModel objects";
    // The good first element does not count: the result is the error of the second, with the
    // record's own message and no position in the list.
    QTest::newRow("one element fails")
        << QStringLiteral(R"([{"name":"a"},{"id":"w2"}])") << R"(WorkspaceModel: "name" is required)";
}

void TestWorkspaceModels::listAnswers() {
    QFETCH(QString, answer);
    QFETCH(QString, result);
    const nlohmann::json json = parse(answer);
    QStringList names;
    const QString error = formatError([&] {
        for (const WorkspaceModelPtr &workspace :
             JsonRead::recordList<WorkspaceModel>(json, "WorkspaceModel"))
            names.append(workspace->name);
    });
    // One column serves both outcomes. Without an error the joined names are compared; with one
    // the message is, and names collected so far are ignored. An empty list joins to the empty
    // text.
    QCOMPARE(error == QStringLiteral("<no error>") ? names.join(QLatin1Char(',')) : error, result);
}

// "Any number, fraction dropped" against "integers only" (a count such as
// "totalElements" must not be 12.0).
void TestWorkspaceModels::integerReading_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("result");

    const QString range = QStringLiteral("\"count\" must be a number within the 64-bit integer range");
    QTest::newRow("integer") << "12" << false << "12";
    // Reals are cut towards zero, which the negative row below tells apart from rounding down:
    // -12.9 gives -12 and not -13.
    QTest::newRow("real drops the fraction") << "12.9" << false << "12";
    QTest::newRow("negative real towards zero") << "-12.9" << false << "-12";
    // This is 2^63 - 1, which a double cannot hold; the nearest one is 2^63. An integer must
    // therefore be read as an integer, without a detour through a real.
    QTest::newRow("largest integer") << "9223372036854775807" << false << "9223372036854775807";
    // -2^63 is the lowest 64-bit value and a double holds it exactly, so the lower limit itself is
    // accepted as a real.
    QTest::newRow("smallest real in range") << "-9223372036854775808.0" << false << "-9223372036854775808";
    // One more than the largest signed value. The JSON parser keeps it as an unsigned number, so
    // it needs a range check of its own before it becomes a qint64.
    QTest::newRow("unsigned beyond the range") << "9223372036854775808" << false << range;
    QTest::newRow("real beyond the range") << "9.3e18" << false << range;
    QTest::newRow("text") << "\"12\"" << false << "\"count\" must be a number";
    QTest::newRow("flag") << "true" << false << "\"count\" must be a number";
    QTest::newRow("exact: integer") << "12" << true << "12";
    // The way the number is written decides, not its value: 12.0 equals 12 but is stored as a
    // real, and the exact reader refuses it.
    QTest::newRow("exact: 12.0 refused") << "12.0" << true << "\"count\" must be an integer";
    // This is 2^64 - 1. A plain cast to qint64 would turn it into -1, so the exact reader needs
    // the range check too.
    QTest::newRow("exact: unsigned beyond the range") << "18446744073709551615" << true << range;
}

void TestWorkspaceModels::integerReading() {
    QFETCH(QString, value);
    QFETCH(bool, exact);
    QFETCH(QString, result);
    const nlohmann::json json = parse(value);
    // The caller names the value, quotes included, and the messages in the table begin with this
    // text.
    const QString what = QStringLiteral("\"count\"");
    // Stays 0 when the read throws, but is not looked at then, because the final line compares the
    // error instead.
    qint64 number = 0;
    const QString error = formatError([&] {
        number = exact ? JsonRead::exactIntegerValue(json, what) : JsonRead::integerValue(json, what);
    });
    QCOMPARE(error == QStringLiteral("<no error>") ? QString::number(number) : error, result);
}

QTEST_GUILESS_MAIN(TestWorkspaceModels)
#include "tst_workspace_models.moc"
