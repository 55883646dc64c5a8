// The user records: reading and writing with their exact keys and defaults,
// text forms, copies, equality, and the values derived for screens and
// guards.

#include "ModelTestSupport.h"

#include "records/user/DeviceLanguageModel.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"
#include "records/user/UserResponsibilityModel.h"
#include "records/user/UserTypeModel.h"

#include <QtTest>

#include <concepts>
#include <stdexcept>

using namespace modeltest;

// Users and their responsibilities compare by identity only; user types and
// languages are values.
static_assert(!std::equality_comparable<UserModel>);
static_assert(!std::equality_comparable<UserResponsibilityModel>);
static_assert(std::equality_comparable<UserTypeModel>);
static_assert(std::equality_comparable<DeviceLanguageModel>);

// Lets Changes travel through QVariant, which the test table needs in order to store it as a
// column in copyWith_data and hand it back through QFETCH.
Q_DECLARE_METATYPE(UserModel::Changes)

namespace {

// The exact text written for a user read from an empty object. An absent user name becomes null,
// while the other absent texts become empty ones. Rows that change one field derive their expected
// text from this by replacement, and a search text that matches nothing leaves it unchanged, so
// the spelling here and in those rows must agree.
const QString kDefaultUser =
    QStringLiteral(R"({"id":"","username":null,"phoneNumber":"","enabled":true,"countryCode":"","types":[],)"
                   R"("deviceToken":"","imageUrl":"","lang":"EN","gender":"","isUserActivePlatformUser":1,)"
                   R"("responsibilities":[]})");

// The id that marks a type as ADMIN. The "user type" row of textForms checks that
// UserTypeModel::admin() carries this same id, so the rows built from it describe the real admin
// type.
const QString kAdminId = QStringLiteral("02c86bd7-fee2-11ee-89fe-00163e2afad7");

// Goes through the JSON reader rather than filling the list by hand, so each entry must have both
// "id" and "type" or the reader throws. All other fields take their defaults.
UserModel userWithTypes(const QString &typesJson) {
    return UserModel::fromJson(parse(QStringLiteral(R"({"types":%1})").arg(typesJson)));
}

// Keeps the order of the list, because the setDashboardType rows check where the new type ends up
// as well as which types remain.
QStringList typeTexts(const UserModel &user) {
    QStringList texts;
    for (const UserTypeModel &type : user.types)
        texts.append(type.type);
    return texts;
}

// Two entries share the workspace "w2" on purpose. The earlier one is inactive and the later one
// active, so a lookup that preferred active entries, or took the last match, would return a
// different name than the first match does.
UserModel userWithResponsibilities() {
    return UserModel::fromJson(parse(QStringLiteral(
        R"({"responsibilities":[)"
        R"({"workspace":{"id":"w1","name":"One"},"role":{"name":"Tech"},"active":1},)"
        R"({"workspace":{"id":"w2","name":"Two"},"role":{"name":"Head"},"active":0},)"
        R"({"workspace":{"id":"w2","name":"Two again"},"role":{"name":"Other"},"active":1}]})")));
}

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills the table
// for the slot of the same name without that ending, which then runs once per row. A new table
// therefore needs both slots declared here with matching names. The class has no fields, so no row
// depends on what an earlier one did.
class TestUserModels : public QObject {
    Q_OBJECT

private slots:
    void readAndWriteUser_data();
    void readAndWriteUser();
    void userReadFailures_data();
    void userReadFailures();
    void userTypeEquality_data();
    void userTypeEquality();
    void textForms_data();
    void textForms();
    void copyWith_data();
    void copyWith();
    void genderName_data();
    void genderName();
    void dashboardType_data();
    void dashboardType();
    // Has no _data partner and so runs once, as does currentResponsibility. Their checks build on
    // each other within one body and would not split into independent rows.
    void userWithoutTypesHasNoDashboardTypeNorAuthority();
    void setDashboardType_data();
    void setDashboardType();
    void hasAuthorityOn_data();
    void hasAuthorityOn();
    void currentResponsibility();
    void accountNotCompleted_data();
    void accountNotCompleted();
};

// Reading then writing shows every field: the defaults of absent and null
// keys, the key spellings and the writer's key order.
void TestUserModels::readAndWriteUser_data() {
    // Column names and types must match the QFETCH lines of the test slot exactly, since a column
    // is looked up by its name at run time and its type is checked then.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");

    QTest::newRow("empty object takes every default") << QStringLiteral("{}") << kDefaultUser;
    // Null and absent are treated alike for a user's own keys, even for the flag, the number and
    // the two lists. The nested user types are stricter: a null "id" there is an error, as
    // userReadFailures_data shows.
    QTest::newRow("null keys take the defaults")
        << QStringLiteral(
               R"({"id":null,"username":null,"phoneNumber":null,"enabled":null,"countryCode":null,)"
               R"("types":null,"deviceToken":null,"imageUrl":null,"lang":null,"gender":null,)"
               R"("isUserActivePlatformUser":null,"responsibilities":null})")
        << kDefaultUser;
    // Only the one key differs from the default text, so this row also shows that reading a user
    // name leaves every other default alone.
    QTest::newRow("user name is read from and written to \"username\"")
        << QStringLiteral(R"({"username":"a"})")
        << QString(kDefaultUser).replace("\"username\":null", "\"username\":\"a\"");
    // The misspelt key is ignored without an error, and the user name stays null. The text form
    // does label this field "userName", so the two spellings are easily confused.
    QTest::newRow("\"userName\" is not the key") << QStringLiteral(R"({"userName":"a"})") << kDefaultUser;
    // A real is accepted where an integer is kept: 0.0 is read as 0 and written without a decimal
    // point. Zero also differs from the default of 1, so a value that was dropped would show.
    QTest::newRow("platform activity keeps the integer part of a real")
        << QStringLiteral(R"({"isUserActivePlatformUser":0.0})")
        << QString(kDefaultUser).replace("\"isUserActivePlatformUser\":1", "\"isUserActivePlatformUser\":0");
    // Truncation, not rounding: 2.9 becomes 2, where rounding would give 3.
    QTest::newRow("platform activity drops the fraction")
        << QStringLiteral(R"({"isUserActivePlatformUser":2.9})")
        << QString(kDefaultUser).replace("\"isUserActivePlatformUser\":1", "\"isUserActivePlatformUser\":2");
    // The input keys are deliberately out of order at each level, so the expected text proves that
    // the order comes from the writer. Number forms matter too: the responsibility's "active" goes
    // in as 1 and comes out as 1.0, while the workspace's own "active", absent from the input,
    // comes out as the integer 1. The sparse workspace also shows the defaults of its remaining
    // keys.
    QTest::newRow("every field")
        << QStringLiteral(
               R"({"lang":"AR","id":"u1","username":"Sara","phoneNumber":"01012345678","enabled":false,)"
               R"("countryCode":"20","types":[{"type":"ADMIN","id":"02c86bd7-fee2-11ee-89fe-00163e2afad7"}],)"
               R"("deviceToken":"tok","imageUrl":"http://img/a.png","gender":"F","isUserActivePlatformUser":0,)"
               R"("responsibilities":[{"active":1,"workspace":{"name":"Lab","id":"w1"},)"
               R"("role":{"id":"r1","name":"Tech","active":true}}]})")
        << QStringLiteral(
               R"({"id":"u1","username":"Sara","phoneNumber":"01012345678","enabled":false,"countryCode":"20",)"
               R"("types":[{"id":"02c86bd7-fee2-11ee-89fe-00163e2afad7","type":"ADMIN"}],"deviceToken":"tok",)"
               R"("imageUrl":"http://img/a.png","lang":"AR","gender":"F","isUserActivePlatformUser":0,)"
               R"("responsibilities":[{"workspace":{"id":"w1","createdBy":null,"createdAt":null,"image_url":"",)"
               R"("name":"Lab","active":1,"verified":0.0,"hasMainPriceList":null,"branches":[],"roles":[]},)"
               R"("role":{"id":"r1","name":"Tech","active":true},"active":1.0}]})");
}

void TestUserModels::readAndWriteUser() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    // Compares texts rather than JSON values, because equal JSON values could still hide a changed
    // key order or 1 written in place of 1.0.
    QCOMPARE(dump(UserModel::fromJson(parse(input)).toJson()), written);
}

// Each row pins the whole message, including the model that raised it. A fault inside a nested
// record is reported under the nested model's name and not under UserModel, so moving a check from
// one reader to another changes the expected text.
void TestUserModels::userReadFailures_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");

    QTest::newRow("not an object") << QStringLiteral("[]")
                                   << QStringLiteral("A UserModel must be read from a JSON object");
    QTest::newRow("enabled as text") << QStringLiteral(R"({"enabled":"true"})")
                                     << QStringLiteral(R"(UserModel: "enabled" must be a flag)");
    // Numbers are not converted to flags, so 1 is refused just as the text "true" is. The
    // next-but-one field type behaves the same way: a number is not turned into a text.
    QTest::newRow("enabled as number")
        << QStringLiteral(R"({"enabled":1})") << QStringLiteral(R"(UserModel: "enabled" must be a flag)");
    QTest::newRow("id as number") << QStringLiteral(R"({"id":5})")
                                  << QStringLiteral(R"(UserModel: "id" must be a text)");
    QTest::newRow("user name as number")
        << QStringLiteral(R"({"username":5})") << QStringLiteral(R"(UserModel: "username" must be a text)");
    QTest::newRow("gender as flag") << QStringLiteral(R"({"gender":false})")
                                    << QStringLiteral(R"(UserModel: "gender" must be a text)");
    QTest::newRow("platform activity as text")
        << QStringLiteral(R"({"isUserActivePlatformUser":"1"})")
        << QStringLiteral(R"(UserModel: "isUserActivePlatformUser" must be a number)");
    // The reverse of the "enabled" rows: true is not taken as 1.
    QTest::newRow("platform activity as flag")
        << QStringLiteral(R"({"isUserActivePlatformUser":true})")
        << QStringLiteral(R"(UserModel: "isUserActivePlatformUser" must be a number)");
    // 1e300 is a valid JSON number, so a check of the kind alone would let it through. Converting
    // a real that does not fit into an integer is undefined behaviour in C++, which is why the
    // range has to be tested before the conversion.
    QTest::newRow("platform activity beyond 64 bits")
        << QStringLiteral(R"({"isUserActivePlatformUser":1e300})")
        << QStringLiteral(
               R"(UserModel: "isUserActivePlatformUser" must be a number within the 64-bit integer range)");
    QTest::newRow("unknown language")
        << QStringLiteral(R"({"lang":"FR"})")
        << QStringLiteral(R"(A DeviceLanguageModel must be "EN" or "AR", not "FR")");
    // The language codes are matched with their case, so "en" is refused instead of being read as
    // EN.
    QTest::newRow("language in lower case")
        << QStringLiteral(R"({"lang":"en"})")
        << QStringLiteral(R"(A DeviceLanguageModel must be "EN" or "AR", not "en")");
    // A number appears in the message without quotes, which tells 0 apart from the text "0".
    QTest::newRow("language as number")
        << QStringLiteral(R"({"lang":0})")
        << QStringLiteral(R"(A DeviceLanguageModel must be "EN" or "AR", not 0)");
    // A hostile value is named by its kind, not dumped into the message.
    QTest::newRow("language as nested lists")
        << QStringLiteral(R"({"lang":[[[["EN"]]]]})")
        << QStringLiteral(R"(A DeviceLanguageModel must be "EN" or "AR", not a list)");
    QTest::newRow("language as object")
        << QStringLiteral(R"({"lang":{"a":"EN"}})")
        << QStringLiteral(R"(A DeviceLanguageModel must be "EN" or "AR", not an object)");
    // A short text such as "FR" is quoted in the message, but this one of 31 characters is only
    // described, which keeps the message short whatever was sent.
    QTest::newRow("language as long text")
        << QStringLiteral(R"({"lang":"ENGLISH-ENGLISH-ENGLISH-ENGLISH"})")
        << QStringLiteral(R"(A DeviceLanguageModel must be "EN" or "AR", not a long text)");
    // An empty object is not taken as an empty list. The message is the same as for a list with a
    // wrong element in the next row.
    QTest::newRow("types not a list") << QStringLiteral(R"({"types":{}})")
                                      << QStringLiteral(R"(UserModel: "types" must be a list of objects)");
    QTest::newRow("type element not an object")
        << QStringLiteral(R"({"types":["ADMIN"]})")
        << QStringLiteral(R"(UserModel: "types" must be a list of objects)");
    QTest::newRow("type without its type text") << QStringLiteral(R"({"types":[{"id":"x"}]})")
                                                << QStringLiteral(R"(UserTypeModel: "type" is required)");
    // For a user type, null counts as missing: the message says "is required", not "must be a
    // text", and no default steps in.
    QTest::newRow("type with a null id") << QStringLiteral(R"({"types":[{"id":null,"type":"ADMIN"}]})")
                                         << QStringLiteral(R"(UserTypeModel: "id" is required)");
    QTest::newRow("responsibility without workspace")
        << QStringLiteral(R"({"responsibilities":[{"role":{"name":"r"},"active":1}]})")
        << QStringLiteral(R"(UserResponsibilityModel: "workspace" is required)");
    QTest::newRow("responsibility workspace not an object")
        << QStringLiteral(R"({"responsibilities":[{"workspace":"w1","role":{"name":"r"},"active":1}]})")
        << QStringLiteral(R"(UserResponsibilityModel: "workspace" must be an object)");
    // The workspace is present and is an object, so the responsibility's own checks pass and the
    // error comes from WorkspaceModel. The rows below give a workspace with only a name, which
    // shows that its "id" may be left out.
    QTest::newRow("responsibility workspace without a name")
        << QStringLiteral(R"({"responsibilities":[{"workspace":{"id":"w"},"role":{"name":"r"},"active":1}]})")
        << QStringLiteral(R"(WorkspaceModel: "name" is required)");
    QTest::newRow("responsibility without role")
        << QStringLiteral(R"({"responsibilities":[{"workspace":{"name":"w"},"active":1}]})")
        << QStringLiteral(R"(UserResponsibilityModel: "role" is required)");
    QTest::newRow("responsibility activity as text")
        << QStringLiteral(
               R"({"responsibilities":[{"workspace":{"name":"w"},"role":{"name":"r"},"active":"1"}]})")
        << QStringLiteral(R"(UserResponsibilityModel: "active" must be a number)");
    // Unlike the workspace's own "active", which defaults to 1, the activity of a responsibility
    // has no default and must be given.
    QTest::newRow("responsibility without activity")
        << QStringLiteral(R"({"responsibilities":[{"workspace":{"name":"w"},"role":{"name":"r"}}]})")
        << QStringLiteral(R"(UserResponsibilityModel: "active" is required)");
}

void TestUserModels::userReadFailures() {
    QFETCH(QString, input);
    QFETCH(QString, error);
    // Parsed outside the lambda, so that only an error raised by UserModel::fromJson can be taken
    // for the expected one.
    const nlohmann::json json = parse(input);
    QCOMPARE(formatError([&] { UserModel::fromJson(json); }), error);
}

void TestUserModels::userTypeEquality_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("equal");

    // The keys come in a different order on each side, which must not affect equality.
    QTest::newRow("same id and type") << QStringLiteral(R"({"id":"1","type":"ADMIN"})")
                                      << QStringLiteral(R"({"type":"ADMIN","id":"1"})") << true;
    QTest::newRow("other id") << QStringLiteral(R"({"id":"1","type":"ADMIN"})")
                              << QStringLiteral(R"({"id":"2","type":"ADMIN"})") << false;
    QTest::newRow("other type") << QStringLiteral(R"({"id":"1","type":"ADMIN"})")
                                << QStringLiteral(R"({"id":"1","type":"DELIVERY"})") << false;
    // Guards against a hash that mixes the two fields symmetrically. Combining them with a plain
    // xor, for example, would give "a","b" and "b","a" the same hash, and the inequality check in
    // userTypeEquality would fail.
    QTest::newRow("id and type swapped")
        << QStringLiteral(R"({"id":"a","type":"b"})") << QStringLiteral(R"({"id":"b","type":"a"})") << false;
}

void TestUserModels::userTypeEquality() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, equal);
    const UserTypeModel a = UserTypeModel::fromJson(parse(first));
    const UserTypeModel b = UserTypeModel::fromJson(parse(second));
    QCOMPARE(a == b, equal);
    // Equal values must hash equally, or hashed containers would fail to find a key they hold.
    // Both hashes are checked because Qt's containers use qHash and the standard ones use
    // std::hash.
    if (equal) {
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(std::hash<UserTypeModel>{}(a), std::hash<UserTypeModel>{}(b));
    } else {
        // Stronger than the contract of a hash, which allows unequal values to collide. It holds
        // for the pairs in this table, but a new row could collide without the hash being wrong.
        QVERIFY(qHash(a) != qHash(b));
    }
}

void TestUserModels::textForms_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // The texts are computed while the table is being built, so an exception from reading this
    // record would surface in the data slot and not in a row of textForms.
    const UserModel user = UserModel::fromJson(parse(QStringLiteral(
        R"({"id":"u1","phoneNumber":"010","countryCode":"20","types":[{"id":"t1","type":"ADMIN"}],"gender":"M",)"
        R"("responsibilities":[{"workspace":{"name":"Lab","id":"w1","verified":1},"role":{"name":"Tech"},)"
        R"("active":1}]})")));
    // An absent user name prints as null, whereas an empty text prints as nothing, hence
    // "deviceToken: , imageUrl: , ". Reals keep a decimal: "verified" is given as 1 and prints as
    // 1.0. The role's unset activity prints as false.
    QTest::newRow("user")
        << user.toString()
        << QStringLiteral(
               "UserModel(id: u1, userName: null, phoneNumber: 010, enabled: true, countryCode: 20, "
               "types: [UserTypeModel(id: t1, type: ADMIN)], deviceToken: , imageUrl: , "
               "lang: DeviceLanguageModel.EN, gender: M, isUserActivePlatformUser: 1, "
               "responsibilities: [UserResponsibilityModel(workspace: WorkspaceModel(id: w1, "
               "createdBy: null, createdAt: null, imageUrl: , name: Lab, active: 1, verified: 1.0, "
               "hasMainPriceList: null, branches: [], roles: []), role: RoleModel(id: null, "
               "name: Tech, active: false), active: 1.0)])");
    QTest::newRow("user type") << UserTypeModel::admin().toString()
                               << QStringLiteral("UserTypeModel(id: %1, type: ADMIN)").arg(kAdminId);
    QTest::newRow("language EN") << DeviceLanguageModel(DeviceLanguageModel::EN).toString()
                                 << QStringLiteral("DeviceLanguageModel.EN");
    QTest::newRow("language AR") << DeviceLanguageModel(DeviceLanguageModel::AR).toString()
                                 << QStringLiteral("DeviceLanguageModel.AR");
}

void TestUserModels::textForms() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Leaving a member out of Changes is not the same as setting it to std::nullopt. For user name,
// gender and image, leaving it out keeps the old value and std::nullopt clears it. For the country
// code both keep the old value, so copyWith has no way to clear it through std::nullopt.
void TestUserModels::copyWith_data() {
    QTest::addColumn<UserModel::Changes>("changes");
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("imageUrl");

    QTest::newRow("nothing given keeps everything") << UserModel::Changes{} << "20"
                                                    << "Sara"
                                                    << "F"
                                                    << "a.png";
    QTest::newRow("absent country code keeps it") << UserModel::Changes{.countryCode = std::nullopt} << "20"
                                                  << "Sara"
                                                  << "F"
                                                  << "a.png";
    QTest::newRow("country code replaced")
        << UserModel::Changes{.countryCode = QStringLiteral("966")} << "966"
        << "Sara"
        << "F"
        << "a.png";
    // Compare with the first row: an empty Changes keeps "Sara", while an explicit std::nullopt
    // leaves the user name absent. kAbsent is the marker text by which a column of plain texts can
    // express an absent value.
    QTest::newRow("absent user name clears it")
        << UserModel::Changes{.userName = std::nullopt} << "20" << kAbsent << "F"
        << "a.png";
    QTest::newRow("absent gender clears it") << UserModel::Changes{.gender = std::nullopt} << "20"
                                             << "Sara" << kAbsent << "a.png";
    QTest::newRow("absent image clears it") << UserModel::Changes{.imageUrl = std::nullopt} << "20"
                                            << "Sara"
                                            << "F" << kAbsent;
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the members of Changes would stop this row from compiling.
    QTest::newRow("all four replaced")
        << UserModel::Changes{.countryCode = QStringLiteral("1"),
                              .userName = QStringLiteral("Ali"),
                              .gender = QStringLiteral("M"),
                              .imageUrl = std::optional<QString>(QStringLiteral("b.png"))}
        << "1"
        << "Ali"
        << "M"
        << "b.png";
}

void TestUserModels::copyWith() {
    QFETCH(UserModel::Changes, changes);
    QFETCH(QString, countryCode);
    QFETCH(QString, userName);
    QFETCH(QString, gender);
    QFETCH(QString, imageUrl);

    // All four changeable fields start with a value that is neither empty nor a default, so kept,
    // cleared and replaced can each be told apart in the result.
    const UserModel original = UserModel::fromJson(parse(
        QStringLiteral(R"({"id":"u1","username":"Sara","countryCode":"20","gender":"F","imageUrl":"a.png",)"
                       R"("phoneNumber":"010","types":[{"id":"t","type":"ADMIN"}]})")));
    const UserModel copy = original.copyWith(changes);

    QCOMPARE(copy.countryCode, countryCode);
    // The optional fields go through show, which turns an absent value into kAbsent, so that
    // absent and empty remain distinct in the comparison. The country code is a plain text and is
    // compared directly.
    QCOMPARE(show(copy.userName), userName);
    QCOMPARE(show(copy.gender), gender);
    QCOMPARE(show(copy.imageUrl), imageUrl);
    // The other fields come along, and the original is untouched.
    QCOMPARE(copy.id, QStringLiteral("u1"));
    QCOMPARE(copy.phoneNumber, QStringLiteral("010"));
    QCOMPARE(copy.types, original.types);
    QCOMPARE(show(original.userName), QStringLiteral("Sara"));
    QCOMPARE(original.countryCode, QStringLiteral("20"));
}

void TestUserModels::genderName_data() {
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("name");

    // Only the exact text "M" gives "Male". Everything else in the table falls through to
    // "Female", including an absent or empty gender, a lower-case "m" and the word "Male" itself.
    QTest::newRow("M") << "M"
                       << "Male";
    QTest::newRow("F") << "F"
                       << "Female";
    QTest::newRow("empty") << ""
                           << "Female";
    QTest::newRow("absent") << kAbsent << "Female";
    QTest::newRow("lower-case m") << "m"
                                  << "Female";
    QTest::newRow("word Male") << "Male"
                               << "Female";
}

void TestUserModels::genderName() {
    QFETCH(QString, gender);
    QFETCH(QString, name);
    UserModel user;
    // opt is the counterpart of show: it turns kAbsent back into an absent value, while "" remains
    // a present but empty text.
    user.gender = opt(gender);
    QCOMPARE(UserModelX::genderName(user), name);
}

// The dashboard type is chosen by id: the first type with a known id, else
// the first type.
void TestUserModels::dashboardType_data() {
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unknown type then ADMIN")
        << QStringLiteral(R"([{"id":"x","type":"OTHER"},{"id":"%1","type":"ADMIN"}])").arg(kAdminId)
        << "ADMIN";
    QTest::newRow("only unknown types: the first")
        << QStringLiteral(R"([{"id":"x","type":"FIRST"},{"id":"y","type":"SECOND"}])") << "FIRST";
    // Position in the list decides, not rank: DELIVERY comes first and wins, although SUPER_ADMIN
    // has authority over it.
    QTest::newRow("two known: the first of them")
        << QStringLiteral(R"([{"id":"568f4d25-fee2-11ee-89fe-00163e2afad7","type":"DELIVERY"},)"
                          R"({"id":"02c8670f-fee2-11ee-89fe-00163e2afad7","type":"SUPER_ADMIN"}])")
        << "DELIVERY";
    // The first entry reads SUPER_ADMIN but its id "x" is unknown, so the search moves on to the
    // second entry, whose id is known. hasAuthorityOn_data shows the opposite rule for rank, which
    // follows the text.
    QTest::newRow("a known type text with an unknown id does not count")
        << QStringLiteral(R"([{"id":"x","type":"SUPER_ADMIN"},)"
                          R"({"id":"568f488f-fee2-11ee-89fe-00163e2afad7","type":"SORTING_AGENT"}])")
        << "SORTING_AGENT";
}

void TestUserModels::dashboardType() {
    QFETCH(QString, types);
    QFETCH(QString, expected);
    const auto type = UserModelX::dashboardType(userWithTypes(types));
    // QVERIFY leaves the slot when it fails, so the dereference below is reached only with a value
    // present.
    QVERIFY(type);
    QCOMPARE(type->type, expected);
}

// A record without types (or nobody signed in) has no dashboard type and no
// authority, and nobody has authority over it; nothing throws.
void TestUserModels::userWithoutTypesHasNoDashboardTypeNorAuthority() {
    const UserModel user = UserModel::fromJson(parse(QStringLiteral("{}")));
    QVERIFY(!UserModelX::dashboardType(user).has_value());
    QVERIFY(!UserModelX::hasAuthorityOn(user, UserTypeModel::delivery()));
    const UserModel superAdmin = userWithTypes(
        QStringLiteral(R"([{"id":"02c8670f-fee2-11ee-89fe-00163e2afad7","type":"SUPER_ADMIN"}])"));
    // The counterpart to the next check: this super admin does have authority over a real type, so
    // the false that follows comes from the other side having no type.
    QVERIFY(UserModelX::hasAuthorityOn(superAdmin, UserTypeModel::delivery()));
    // The result of dashboardType is passed on as it is, without a check for a value. An empty one
    // means no authority, so callers can chain the two calls.
    QVERIFY(!UserModelX::hasAuthorityOn(superAdmin, UserModelX::dashboardType(user)));
    // The null pointer stands for nobody being signed in. The cast gives it the type of the
    // overload that takes a user by pointer.
    QVERIFY(!UserModelX::hasAuthorityOn(static_cast<const UserModel *>(nullptr), UserTypeModel::delivery()));
}

// The type that dashboardType would pick is removed, and the new one is appended instead of taking
// the old position. In the first row ADMIN is picked by its id and removed, which leaves OTHER,
// and SORTING_AGENT then follows it.
void TestUserModels::setDashboardType_data() {
    QTest::addColumn<QString>("types");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("replaces the known type, keeps the unknown one")
        << QStringLiteral(R"([{"id":"x","type":"OTHER"},{"id":"%1","type":"ADMIN"}])").arg(kAdminId)
        << QStringList{"OTHER", "SORTING_AGENT"};
    // Both types are known, but only ADMIN, the first of them, is the dashboard type. DELIVERY
    // therefore stays, and a user can still hold several known types afterwards.
    QTest::newRow("removes only the dashboard type and appends at the end")
        << QStringLiteral(R"([{"id":"%1","type":"ADMIN"},)"
                          R"({"id":"568f4d25-fee2-11ee-89fe-00163e2afad7","type":"DELIVERY"}])")
               .arg(kAdminId)
        << QStringList{"DELIVERY", "SORTING_AGENT"};
    // Follows the fallback of dashboardType: with no known id the first entry counts as the
    // dashboard type, so FIRST is removed even though it is unknown.
    QTest::newRow("only unknown types: the first is replaced")
        << QStringLiteral(R"([{"id":"x","type":"FIRST"},{"id":"y","type":"SECOND"}])")
        << QStringList{"SECOND", "SORTING_AGENT"};
    QTest::newRow("no types: the new one is added") << QStringLiteral("[]") << QStringList{"SORTING_AGENT"};
}

void TestUserModels::setDashboardType() {
    QFETCH(QString, types);
    QFETCH(QStringList, after);
    UserModel user = userWithTypes(types);
    // Copied before the change, so that any list storage the two records share is put to the test
    // when setDashboardType modifies one of them.
    const UserModel before = user;
    UserModelX::setDashboardType(user, UserTypeModel::sortingAgent());
    QCOMPARE(typeTexts(user), after);
    // The list is changed in this record only, not in an earlier copy.
    QCOMPARE(before.types, userWithTypes(types).types);
}

void TestUserModels::hasAuthorityOn_data() {
    QTest::addColumn<QString>("userTypes");
    QTest::addColumn<QString>("otherType");
    QTest::addColumn<bool>("authority");

    const QString superAdmin =
        QStringLiteral(R"([{"id":"02c8670f-fee2-11ee-89fe-00163e2afad7","type":"SUPER_ADMIN"}])");
    const QString admin = QStringLiteral(R"([{"id":"%1","type":"ADMIN"}])").arg(kAdminId);
    const QString delivery =
        QStringLiteral(R"([{"id":"568f4d25-fee2-11ee-89fe-00163e2afad7","type":"DELIVERY"}])");

    // Authority needs a strictly higher rank. The rows give SUPER_ADMIN above ADMIN and ADMIN
    // above SORTING_AGENT, and nobody has authority over their own type. Each user here has a
    // single type, so the choice of dashboard type plays no part in the result.
    QTest::newRow("super admin on ADMIN") << superAdmin << "ADMIN" << true;
    QTest::newRow("super admin on SORTING_AGENT") << superAdmin << "SORTING_AGENT" << true;
    QTest::newRow("super admin on DELIVERY") << superAdmin << "DELIVERY" << true;
    QTest::newRow("super admin on a type outside the table") << superAdmin << "AUDITOR" << true;
    QTest::newRow("super admin on SUPER_ADMIN") << superAdmin << "SUPER_ADMIN" << false;
    QTest::newRow("admin on SORTING_AGENT") << admin << "SORTING_AGENT" << true;
    QTest::newRow("admin on ADMIN") << admin << "ADMIN" << false;
    QTest::newRow("admin on SUPER_ADMIN") << admin << "SUPER_ADMIN" << false;
    // Read together with the last row: DELIVERY has no authority over AUDITOR, nor AUDITOR over
    // DELIVERY. A type outside the table thus gains no authority over the lowest users, yet a
    // super admin still has authority over it.
    QTest::newRow("delivery on a type outside the table") << delivery << "AUDITOR" << false;
    QTest::newRow("delivery on DELIVERY") << delivery << "DELIVERY" << false;
    // The rank comes from the type text, whatever the id.
    QTest::newRow("unknown id with SUPER_ADMIN text on ADMIN")
        << QStringLiteral(R"([{"id":"x","type":"SUPER_ADMIN"}])") << "ADMIN" << true;
    QTest::newRow("type outside the table on DELIVERY")
        << QStringLiteral(R"([{"id":"x","type":"AUDITOR"}])") << "DELIVERY" << false;
}

void TestUserModels::hasAuthorityOn() {
    QFETCH(QString, userTypes);
    QFETCH(QString, otherType);
    QFETCH(bool, authority);
    // The id is a made-up one, so the expected results can hold only if the other side is ranked
    // by its type text as well.
    const UserTypeModel other{QStringLiteral("any-id"), otherType};
    QCOMPARE(UserModelX::hasAuthorityOn(userWithTypes(userTypes), other), authority);
}

void TestUserModels::currentResponsibility() {
    UserModel user = userWithResponsibilities();
    // Taken before the list is touched, to show at the end that the change did not reach it.
    const UserModel earlierCopy = user;

    // std::as_const selects the overload that returns a pointer to const. Without it the non-const
    // user would select the overload used further down, and the read-only lookup would go
    // untested.
    const UserResponsibilityModel *first =
        UserModelX::currentResponsibility(std::as_const(user), QStringLiteral("w2"));
    QVERIFY(first);
    // "Two" and not "Two again": the first entry for the workspace is returned even though it is
    // inactive and the later one is active.
    QCOMPARE(first->workspace->name, QStringLiteral("Two"));
    QCOMPARE(UserModelX::currentResponsibility(std::as_const(user), QStringLiteral("w3")), nullptr);
    // Having no workspace id is an ordinary case that gives null, just like an id that matches
    // nothing, so callers must check the result before using it.
    QCOMPARE(UserModelX::currentResponsibility(std::as_const(user), std::nullopt), nullptr);

    // A change through the result lands in this user's list only.
    UserResponsibilityModel *mutableFirst = UserModelX::currentResponsibility(user, QStringLiteral("w2"));
    QVERIFY(mutableFirst);
    mutableFirst->active = 1;
    // Index 1 is the first "w2" entry, the one the lookup returned. It started at 0, so reading
    // 1.0 here proves that the pointer leads into the user's own list and not to a temporary copy.
    QCOMPARE(user.responsibilities[1].active, 1.0);
    QCOMPARE(earlierCopy.responsibilities[1].active, 0.0);
}

// One missing value out of user name, gender and image is enough to make the account incomplete,
// and an empty text counts as missing just like an absent one. That matters for the image, whose
// default after reading is empty and not absent.
void TestUserModels::accountNotCompleted_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<bool>("notCompleted");

    QTest::newRow("all three present") << "Sara"
                                       << "F"
                                       << "a.png" << false;
    QTest::newRow("user name absent") << kAbsent << "F"
                                      << "a.png" << true;
    QTest::newRow("user name empty") << ""
                                     << "F"
                                     << "a.png" << true;
    QTest::newRow("gender absent") << "Sara" << kAbsent << "a.png" << true;
    QTest::newRow("gender empty") << "Sara"
                                  << ""
                                  << "a.png" << true;
    QTest::newRow("image absent") << "Sara"
                                  << "F" << kAbsent << true;
    QTest::newRow("image empty") << "Sara"
                                 << "F"
                                 << "" << true;
    QTest::newRow("only a user name") << "Sara"
                                      << ""
                                      << "" << true;
}

void TestUserModels::accountNotCompleted() {
    QFETCH(QString, userName);
    QFETCH(QString, gender);
    QFETCH(QString, imageUrl);
    QFETCH(bool, notCompleted);
    // Built directly instead of from JSON because the reader replaces an absent image with an
    // empty text, so the rows with an absent image could not be expressed that way.
    UserModel user;
    user.userName = opt(userName);
    user.gender = opt(gender);
    user.imageUrl = opt(imageUrl);
    QCOMPARE(UserModelX::accountNotCompleted(user), notCompleted);
}

// Starts the tests with a QCoreApplication, so no display is needed. The include below it is
// required because the Q_OBJECT class is defined in a source file: its generated meta-object code
// has to be compiled here, where the class is visible.
QTEST_GUILESS_MAIN(TestUserModels)
#include "tst_user_models.moc"
