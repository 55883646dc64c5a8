// The platform users controllers against a scripted platform server: the
// list's filter and search rules, activation, the form's types, requests and
// summary, the picker's ordering and selection, and every controller closed
// while its request runs.
#include "HttpSettled.h"
#include "PlatformUsersTestSupport.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/controllers/platform_users/CreatePlatformUserController.h"
#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/controllers/platform_users/ResponsibilitiesPickerController.h"
#include "core/navigation/Routes.h"
#include "records/user/UserModelX.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace platformusers;

namespace {

// Joins the ids in list order, so a comparison with the result checks order and duplicates as well
// as membership.
QStringList idsOf(const QList<UserModelPtr> &users) {
    QStringList ids;
    for (const auto &user : users)
        ids << user->id;
    return ids;
}

// A workspace without an id adds an empty string instead of being skipped, so such a row would
// still make a comparison fail.
QStringList idsOf(const QList<WorkspaceModelPtr> &workspaces) {
    QStringList ids;
    for (const auto &workspace : workspaces)
        ids << workspace->id.value_or(QString());
    return ids;
}

// Writes a pick as workspace id, colon, then its branch ids joined by commas. Workspace w1 with
// two branches gives "w1:w1-b1,w1-b2", and w3 without branches gives "w3:". The order of picks and
// of branches is kept, so both are part of what the tests compare.
QStringList pickedIds(const ResponsibilitiesPickerController &picker) {
    QStringList ids;
    for (const auto &responsibility : picker.picked())
        ids << responsibility.workspaceId + ":" + responsibility.branchId.join(',');
    return ids;
}

// A list controller holding the fixture's users.
std::unique_ptr<PlatformUsersController> loadedList(Environment &env) {
    // The answer has to be in the table before the controller asks. Otherwise the environment
    // falls back to "[]" and the list would load empty.
    env.answer("GET /api/manage/users/all", usersJson);
    auto controller = std::make_unique<PlatformUsersController>();
    // waitFor runs the event loop until the load has finished, so callers get a controller that is
    // filled and has no request running.
    QCoro::waitFor(controller->getAllPlatformsUsers());
    return controller;
}

// Page 0 holds w1, w2 (inactive) and w3; page 1 holds w4 and w5; 5 in all.
void answerWorkspacePages(Environment &env) {
    // The key carries the query because both pages share one path. The environment looks up method
    // and full target first, and the path without its query second.
    env.answer("GET /api/admin/workspaces?page=0&size=100",
               workspacesPage({workspace("w1"), workspace("w2", 0), workspace("w3")}, 5));
    env.answer("GET /api/admin/workspaces?page=1&size=100",
               workspacesPage({workspace("w4"), workspace("w5")}, 5));
    // A single workspace comes wrapped in a "workSpace" object like a row of a page. w5 stands on
    // page 1, so a picker that starts with w5 chosen has to fetch it alone when only page 0 is
    // loaded.
    nlohmann::json single;
    single["workSpace"] = workspace("w5");
    env.answer("GET /api/admin/workspaces/w5", QByteArray::fromStdString(single.dump()));
    // The four active workspaces get two branches, such as w1-b1 and w1-b2. w2 has no entry, so a
    // branch request for it would be answered with "[]".
    for (const char *id : {"w1", "w3", "w4", "w5"})
        env.answer(QByteArray("GET /api/branches/workspace/") + id, branchesOf(QString::fromLatin1(id), 2));
}

// Lets the tests write a pick in one call with braces for the branches, as in responsibility("w1",
// {"b1", "b2"}); an empty list stands for a workspace picked without branches.
PlatformUserResponsibility responsibility(const QString &workspaceId, const QStringList &branches) {
    return PlatformUserResponsibility{workspaceId, branches};
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data", which is why those
// names must stay in step. The tests that talk to the server declare their Environment before the
// controller, so the controller is destroyed first and the registry, page stack and server outlive
// it. The Environment sets up the global signed-in user, the navigator key and the snack bar sink,
// and clears them again at the end, so no test inherits them from the one before.
class TestPlatformUsersControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterKeepsUsersWithAnyMatchingType_data();
    void filterKeepsUsersWithAnyMatchingType();
    void searchMatchesNameIgnoringCaseOrPhoneAsTyped_data();
    void searchMatchesNameIgnoringCaseOrPhoneAsTyped();
    void searchResetsTheTypeFilter();
    void reloadingKeepsEachUserOnce();
    void activationSendsTheOtherValue_data();
    void activationSendsTheOtherValue();
    void userWithoutTypesOrNoSignedInUserIsNotManaged_data();
    void userWithoutTypesOrNoSignedInUserIsNotManaged();
    void createdUserIsAddedToTheList();

    void availableTypesFollowTheSignedInUser_data();
    void availableTypesFollowTheSignedInUser();
    void pickerResultDecidesTypeAndResponsibilities_data();
    void pickerResultDecidesTypeAndResponsibilities();
    void createSendsZeroAndTheDigitsAndOpensANewList();
    void editLoadsResponsibilitiesAndRefreshesTheSummary();
    void updateSendsStoredPhoneAndChangesTheRecord();
    void failedSaveKeepsTheForm();

    void chosenWorkspacesComeFirstAndLaterPagesAddNoCopy();
    void selectAllNeverPicksAnInactiveWorkspace();
    void pickingByTypeTakesBranches_data();
    void pickingByTypeTakesBranches();
    void failedBranchFetchLeavesAnEmptyResponsibility();
    void searchClearedForgetsResults();

    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
};

// The expected ids follow from the fixture. u4 has an empty type list and so turns up under ALL
// and under no single type, while u2 holds two types and turns up under both.
void TestPlatformUsersControllers::filterKeepsUsersWithAnyMatchingType_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("ALL: everyone") << "ALL" << QStringList{"u1", "u2", "u3", "u4", "u5"};
    QTest::newRow("SUPER_ADMIN") << "SUPER_ADMIN" << QStringList{"u5"};
    // u2's dashboard type is SORTING_AGENT; it has ADMIN too.
    QTest::newRow("ADMIN: any entry counts") << "ADMIN" << QStringList{"u1", "u2"};
    QTest::newRow("SORTING_AGENT") << "SORTING_AGENT" << QStringList{"u2"};
    QTest::newRow("DELIVERY") << "DELIVERY" << QStringList{"u3"};
    QTest::newRow("a type nobody has") << "AUDITOR" << QStringList{};
}

void TestPlatformUsersControllers::filterKeepsUsersWithAnyMatchingType() {
    QFETCH(QString, type);
    QFETCH(QStringList, shown);
    Environment env;
    auto controller = loadedList(env);
    // The spy is created after the list has loaded, so the refresh counted below comes from
    // choosing the type and not from loading.
    QSignalSpy refreshes(controller.get(), &MyController::refreshed);
    controller->onSelectedJob(type);
    QCOMPARE(idsOf(controller->shownUsers()), shown);
    QCOMPARE(controller->selectedType(), type);
    QCOMPARE(refreshes.size(), 1);
    // The first argument of the signal is the list of tags that name the parts of the page to
    // redraw. Both the rows and the filter must be among them, since the choice changes the two
    // together.
    const auto tags = refreshes.at(0).at(0).toStringList();
    QVERIFY(tags.contains(PlatformUsersController::usersTag) &&
            tags.contains(PlatformUsersController::filterTag));
    // All users stay known.
    QCOMPARE(controller->allUsers().size(), 5);
}

// Expected matches can be traced in the fixture: "ar" is inside karim, Sara and Omar, and
// "0100000" is inside 01000000001 and 01000000222. The text "u3" is an id, and finding nobody
// shows that ids are not searched. The row with a blank shows that the typed text is compared as
// it stands, without taking blanks out.
void TestPlatformUsersControllers::searchMatchesNameIgnoringCaseOrPhoneAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty: everyone") << "" << QStringList{"u1", "u2", "u3", "u4", "u5"};
    QTest::newRow("capitals find a name in small letters") << "KARIM" << QStringList{"u2"};
    QTest::newRow("small letters find a capitalised name") << "mona" << QStringList{"u1"};
    QTest::newRow("part of a name") << "ar" << QStringList{"u2", "u4", "u5"};
    QTest::newRow("part of a phone number") << "0100000" << QStringList{"u1", "u4"};
    QTest::newRow("a whole phone number") << "01555000111" << QStringList{"u3"};
    QTest::newRow("a user without a name is found by phone only") << "u3" << QStringList{};
    QTest::newRow("phone digits with a blank do not match") << "0155 5" << QStringList{};
}

void TestPlatformUsersControllers::searchMatchesNameIgnoringCaseOrPhoneAsTyped() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    Environment env;
    auto controller = loadedList(env);
    controller->onSearch(text);
    QCOMPARE(idsOf(controller->shownUsers()), shown);
}

// Filter and search do not combine: whichever was used last decides what is shown, starting again
// from the full list.
void TestPlatformUsersControllers::searchResetsTheTypeFilter() {
    Environment env;
    auto controller = loadedList(env);
    controller->onSelectedJob(QStringLiteral("DELIVERY"));
    // The letter o is in "Mona Adel" and "Omar". u3, the one delivery user, has no name, so a
    // search limited to the chosen type would have come out empty.
    controller->onSearch(QStringLiteral("o"));
    // The search runs over all users, not over the delivery staff.
    QCOMPARE(controller->selectedType(), PlatformUsersController::allTypes);
    QCOMPARE(idsOf(controller->shownUsers()), (QStringList{"u1", "u5"}));
    // Choosing a type after a search ignores the search text.
    controller->onSelectedJob(QStringLiteral("ADMIN"));
    QCOMPARE(idsOf(controller->shownUsers()), (QStringList{"u1", "u2"}));
}

// Loads the list three times in all and expects five users, which means that a load replaces the
// known users instead of appending to them.
void TestPlatformUsersControllers::reloadingKeepsEachUserOnce() {
    Environment env;
    auto controller = loadedList(env);
    QCoro::waitFor(controller->getAllPlatformsUsers());
    QCoro::waitFor(controller->getAllPlatformsUsers());
    QCOMPARE(idsOf(controller->allUsers()), (QStringList{"u1", "u2", "u3", "u4", "u5"}));
    // The search works on the full list, so a user stored twice would show up here as two u1
    // entries.
    controller->onSearch(QStringLiteral("Mona"));
    QCOMPARE(idsOf(controller->shownUsers()), QStringList{"u1"});

    // A failed reload keeps what was shown and says why.
    env.answer("GET /api/manage/users/all", Reply::text("Server is down", 500));
    QCoro::waitFor(controller->getAllPlatformsUsers());
    QCOMPARE(controller->allUsers().size(), 5);
    QVERIFY(!controller->loading());
    QCOMPARE(env.snackBars.last().kind, SnackBarService::Kind::error);
}

// The value sent is the opposite of the current one. u1 has no active field in the fixture and
// counts as active, so 0.0 goes out; u3 carries 0, so 1.0 goes out. Without a name the message
// says "user" instead. In the refused row the value is still sent, but the record keeps its 1 and
// the message is the server's own text.
void TestPlatformUsersControllers::activationSendsTheOtherValue_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("sent");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("active user switched off")
        << "u1" << 200 << 0.0 << qint64(0) << "Mona Adel is Deactivated successfully";
    QTest::newRow("inactive user without a name switched on")
        << "u3" << 200 << 1.0 << qint64(1) << "user is Activated successfully";
    QTest::newRow("refused: the record stays") << "u1" << 403 << 0.0 << qint64(1) << "Not yours";
}

void TestPlatformUsersControllers::activationSendsTheOtherValue() {
    QFETCH(QString, userId);
    QFETCH(int, status);
    QFETCH(double, sent);
    QFETCH(qint64, after);
    QFETCH(QString, message);
    Environment env;
    auto controller = loadedList(env);
    env.answer("PUT /api/manage/users/change-status",
               status == 200 ? Reply::json("{}") : Reply::text("Not yours", status));
    // The record is taken from the controller's own list. It is shared, so the check further down
    // sees a change made in place, which a copy would not show.
    UserModelPtr user;
    for (const auto &candidate : controller->allUsers()) {
        if (candidate->id == userId)
            user = candidate;
    }
    // Watching begins after the load, so the last refresh recorded belongs to the activation.
    QSignalSpy refreshes(controller.get(), &MyController::refreshed);
    QCoro::waitFor(controller->changeUserActivation(user));

    const auto bodies = env.bodiesOf("/api/manage/users/change-status");
    QCOMPARE(bodies.size(), 1);
    QCOMPARE(QString::fromStdString(bodies[0]["resourceId"].get<std::string>()), userId);
    // The JSON library keeps whole numbers and floating-point numbers apart, also after parsing:
    // 0.0 on the wire is a float and 0 is not. Sending the value as an integer would fail here
    // even though the numbers compare equal.
    QVERIFY(bodies[0]["active"].is_number_float());
    QCOMPARE(bodies[0]["active"].get<double>(), sent);
    QCOMPARE(user->isUserActivePlatformUser, after);
    QCOMPARE(env.snackTexts().last(), message);
    // The refresh carries the activation tag alone, and it is expected after a refusal too, so the
    // row is redrawn in both outcomes.
    QCOMPARE(refreshes.last().at(0).toStringList(), QStringList{PlatformUsersController::activationTag});
}

// Managing needs a signed-in user who ranks above the other one; an equal rank is not enough, as
// the two rows with matching types show. An admin may manage u2 although u2 also holds ADMIN,
// because u2's dashboard type is SORTING_AGENT. The value "NONE" stands for a signed-in user with
// an empty type list, and an empty string for nobody signed in.
void TestPlatformUsersControllers::userWithoutTypesOrNoSignedInUserIsNotManaged_data() {
    QTest::addColumn<QString>("signedIn");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("super admin over an admin") << "SUPER_ADMIN"
                                               << "u1" << true;
    QTest::newRow("super admin over a user without types") << "SUPER_ADMIN"
                                                           << "u4" << false;
    QTest::newRow("super admin over a super admin") << "SUPER_ADMIN"
                                                    << "u5" << false;
    QTest::newRow("admin over a sorting agent") << "ADMIN"
                                                << "u2" << true;
    QTest::newRow("admin over an admin") << "ADMIN"
                                         << "u1" << false;
    QTest::newRow("nobody signed in") << ""
                                      << "u3" << false;
    QTest::newRow("signed-in user without types") << "NONE"
                                                  << "u3" << false;
}

void TestPlatformUsersControllers::userWithoutTypesOrNoSignedInUserIsNotManaged() {
    QFETCH(QString, signedIn);
    QFETCH(QString, userId);
    QFETCH(bool, allowed);
    Environment env;
    auto controller = loadedList(env);
    // The environment signs in a super administrator. The list is loaded with that user first, and
    // the global user is swapped afterwards, because mayManage receives just the managed user and
    // takes the other side from the session.
    if (signedIn.isEmpty())
        myUser.reset();
    else if (signedIn == "NONE")
        myUser->types.clear();
    else
        myUser = userOfType(signedIn == "ADMIN" ? UserTypeModel::admin() : UserTypeModel::superAdmin());
    for (const auto &user : controller->allUsers()) {
        if (user->id == userId)
            QCOMPARE(PlatformUsersController::mayManage(*user), allowed);
    }
}

// Opening the form is a task that waits for the page's result, so the test starts it, closes the
// page by hand and then waits for the task. Waiting first would hang, as nothing else closes the
// page.
void TestPlatformUsersControllers::createdUserIsAddedToTheList() {
    Environment env;
    auto controller = loadedList(env);
    // The list page lies underneath, so that closing the form has a page to return to.
    env.navigator.open(QString::fromLatin1(Routes::platformUsers));
    controller->onSelectedJob(QStringLiteral("DELIVERY"));
    // The form gives back the created user.
    auto task = controller->goToCreateUser();
    // The task runs at once up to its first wait, so the form is already the current page before
    // the event loop has turned.
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::createPlatformUser));
    auto created = userOfType(UserTypeModel::admin(), QStringLiteral("New One"));
    created->id = QStringLiteral("u9");
    // The result must be wrapped as the shared user pointer type. The same pointer then has to
    // arrive in the list, which the two comparisons below check by identity.
    env.navigator.pop(QVariant::fromValue(created));
    QCoro::waitFor(std::move(task));
    QCOMPARE(controller->allUsers().last(), created);
    // The new user is an admin while DELIVERY was chosen before, and is still expected at the end
    // of the shown users: a freshly created user stays visible whatever type was selected.
    QCOMPARE(controller->shownUsers().last(), created);
    // Closed without a user: nothing is added.
    auto closed = controller->goToCreateUser();
    env.navigator.pop();
    QCoro::waitFor(std::move(closed));
    QCOMPARE(controller->allUsers().size(), 6);
}

// Offered types depend on the rank of the signed-in user and keep a fixed order. mid(1) drops the
// first entry, SUPER_ADMIN, so an admin can create other admins but no super administrator.
void TestPlatformUsersControllers::availableTypesFollowTheSignedInUser_data() {
    QTest::addColumn<QString>("signedIn");
    QTest::addColumn<QStringList>("types");
    const QStringList all{"SUPER_ADMIN", "ADMIN", "SORTING_AGENT", "DELIVERY"};
    QTest::newRow("super admin: all four") << "SUPER_ADMIN" << all;
    QTest::newRow("admin: the three below") << "ADMIN" << all.mid(1);
    QTest::newRow("sorting agent: none") << "SORTING_AGENT" << QStringList{};
    QTest::newRow("delivery: none") << "DELIVERY" << QStringList{};
    QTest::newRow("nobody signed in: none") << "" << QStringList{};
}

void TestPlatformUsersControllers::availableTypesFollowTheSignedInUser() {
    QFETCH(QString, signedIn);
    QFETCH(QStringList, types);
    UserModelPtr user;
    // For the empty row the pointer stays null and null is handed to the function, which must
    // answer with an empty list. The id "any" fits no particular type, so the outcome has to
    // follow from the type name.
    if (!signedIn.isEmpty())
        user = userOfType(UserTypeModel{QStringLiteral("any"), signedIn});
    QStringList offered;
    for (const auto &type : CreatePlatformUserController::availableUserTypes(user.get()))
        offered << type.type;
    QCOMPARE(offered, types);
}

// Each row starts from SUPER_ADMIN with one stored responsibility, which the test sets up first.
// An invalid QVariant means the picker was left without an answer and keeps that state. A valid
// QVariant holding an empty list is an answer, and it clears both the type and the
// responsibilities. An empty selectedAfter means that no type is selected.
void TestPlatformUsersControllers::pickerResultDecidesTypeAndResponsibilities_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<int>("responsibilitiesAfter");
    QTest::addColumn<bool>("pickerOpened");
    const QList<PlatformUserResponsibility> two{responsibility("w1", {"b1", "b2"}), responsibility("w2", {})};
    const QList<PlatformUserResponsibility> none;
    QTest::newRow("picked list: type and list taken")
        << "SORTING_AGENT" << QVariant::fromValue(two) << "SORTING_AGENT" << 2 << true;
    QTest::newRow("empty list: no type, no responsibilities")
        << "DELIVERY" << QVariant::fromValue(none) << "" << 0 << true;
    QTest::newRow("left without a result: nothing changes")
        << "ADMIN" << QVariant() << "SUPER_ADMIN" << 1 << true;
    QTest::newRow("super admin: no picker, responsibilities kept")
        << "SUPER_ADMIN" << QVariant() << "SUPER_ADMIN" << 1 << false;
}

void TestPlatformUsersControllers::pickerResultDecidesTypeAndResponsibilities() {
    QFETCH(QString, chosen);
    QFETCH(QVariant, result);
    QFETCH(QString, selectedAfter);
    QFETCH(int, responsibilitiesAfter);
    QFETCH(bool, pickerOpened);
    Environment env;
    env.navigator.open(QString::fromLatin1(Routes::createPlatformUser));
    CreatePlatformUserController controller;
    // A super administrator with one responsibility chosen before.
    auto first = controller.selectUserType(UserTypeModel::admin());
    env.navigator.pop(QVariant::fromValue(QList<PlatformUserResponsibility>{responsibility("w7", {"b7"})}));
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(controller.selectUserType(UserTypeModel::superAdmin()));

    QSignalSpy refreshes(&controller, &MyController::refreshed);
    const UserTypeModel type{QStringLiteral("id"), chosen};
    auto task = controller.selectUserType(type);
    // The page has to be looked at while the task is still waiting. Once the task has finished,
    // the picker is gone from the stack.
    const bool opened = env.navigator.current() && env.navigator.current()->path() ==
                                                       QString::fromLatin1(Routes::responsibilitiesPicker);
    QCOMPARE(opened, pickerOpened);
    // The page is popped just when the picker was opened; with a super administrator chosen the
    // current page is the form itself, and popping would close that.
    if (opened) {
        // The picker gets the type and the current list.
        const auto arguments =
            ResponsibilityPickerArguments::fromArgument(env.navigator.current()->argument());
        QVERIFY(arguments);
        QCOMPARE(arguments->type, chosen);
        QCOMPARE(arguments->responsibilities.size(), 1);
        env.navigator.pop(result);
    }
    QCoro::waitFor(std::move(task));
    QCOMPARE(controller.selectedType() ? controller.selectedType()->type : QString(), selectedAfter);
    QCOMPARE(controller.responsibilities().size(), responsibilitiesAfter);
    // The type section is refreshed even when the picker was left without a result, so the
    // selection on screen falls back to the type that is still in force.
    QCOMPARE(refreshes.last().at(0).toStringList(), QStringList{CreatePlatformUserController::typeTag});
    // No summary for a super administrator or without responsibilities.
    QCOMPARE(controller.responsibilitiesSummary().has_value(),
             responsibilitiesAfter > 0 && selectedAfter != "SUPER_ADMIN");
}

// Follows one creation from the phone field to the new list page. The national digits 1012345678
// are sent as 01012345678, with a zero in front and without the +20 country code.
void TestPlatformUsersControllers::createSendsZeroAndTheDigitsAndOpensANewList() {
    Environment env;
    env.answer("POST /api/manage/users", Reply::json(R"({"id":"u9","phoneNumber":"01012345678"})", 201));
    // The list below the form keeps its own controller.
    env.navigator.open(QString::fromLatin1(Routes::platformUsers));
    env.navigator.open(QString::fromLatin1(Routes::createPlatformUser));
    CreatePlatformUserController controller;
    controller.setPhone(
        PhoneNumber{QStringLiteral("EG"), QStringLiteral("+20"), QStringLiteral("1012345678")});
    // Choosing this type opens the picker on top of the form, so the pop below closes the picker
    // and leaves the form in place for saving.
    auto pick = controller.selectUserType(UserTypeModel::sortingAgent());
    env.navigator.pop(
        QVariant::fromValue(QList<PlatformUserResponsibility>{responsibility("w1", {"w1-b2"})}));
    QCoro::waitFor(std::move(pick));

    QCoro::waitFor(controller.save());
    const auto bodies = env.bodiesOf("/api/manage/users");
    QCOMPARE(bodies.size(), 1);
    // The JSON library keeps object keys in alphabetical order, so the text does not depend on the
    // order in which the form wrote them. Comparing the whole body also rules out additional
    // fields.
    QCOMPARE(
        QByteArray::fromStdString(bodies[0].dump()),
        QByteArray(
            R"({"phoneNumber":"01012345678","responsibilities":[{"branchId":["w1-b2"],"workspaceId":"w1"}],)"
            R"("userType":"SORTING_AGENT"})"));
    // The form gave way to a new list that takes the created user.
    QCOMPARE(env.navigator.stack().size(), std::size_t(2));
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::platformUsers));
    // value() gives a null pointer when the argument holds another type, so the check that follows
    // covers both a missing and a wrongly typed argument.
    const auto created = env.navigator.current()->argument().value<UserModelPtr>();
    QVERIFY(created);
    QCOMPARE(created->id, QStringLiteral("u9"));
    // The server's answer has no name, so the message falls back to the phone number.
    QCOMPARE(env.snackTexts().last(), QStringLiteral("01012345678 is added successfully"));
    QVERIFY(!controller.creating());
}

// The server lists a user's workspaces bare, without the "workSpace" wrapper that pages use. w1
// brings its two branches along and w2 has no branches field at all, which must be read as an
// empty list and not as an error.
void TestPlatformUsersControllers::editLoadsResponsibilitiesAndRefreshesTheSummary() {
    Environment env;
    nlohmann::json duties = nlohmann::json::array();
    auto first = workspace("w1");
    first["branches"] = nlohmann::json::parse(branchesOf("w1", 2).toStdString());
    duties.push_back(first);
    duties.push_back(workspace("w2"));
    env.answer("GET /api/admin/workspaces/user?userId=u1", QByteArray::fromStdString(duties.dump()));
    auto edited = userOfType(UserTypeModel::admin(), QStringLiteral("Mona"));
    edited->id = QStringLiteral("u1");

    CreatePlatformUserController controller(edited);
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    // onInit starts the request and returns before the answer is there. The selected type comes
    // from the edited user and is known at once, while the loading flag stays on until the event
    // loop has delivered the response.
    controller.onInit();
    QCOMPARE(controller.selectedType(), std::optional<UserTypeModel>(UserTypeModel::admin()));
    QVERIFY(controller.loadingResponsibilities());
    QTRY_VERIFY(!controller.loadingResponsibilities());
    QCOMPARE(controller.responsibilities().size(), 2);
    // The type section (with the summary) was refreshed once they arrived.
    QVERIFY(refreshes.last().at(0).toStringList().contains(CreatePlatformUserController::typeTag));
    // The numbers in brackets are branch counts in workspace order: 2 for w1 and 0 for w2.
    QCOMPARE(controller.responsibilitiesSummary().value_or(QString()),
             QStringLiteral("Adding responsibilities :\nWorkspaces: 2\nBranches: (2, 0)"));
}

// Editing differs from creating in the phone: the stored number already begins with zero and must
// go out unchanged, whereas a typed one gets a zero added.
void TestPlatformUsersControllers::updateSendsStoredPhoneAndChangesTheRecord() {
    Environment env;
    env.answer("GET /api/admin/workspaces/user?userId=u1", QByteArray("[]"));
    env.answer("PUT /api/manage/users/update", QByteArray("{}"));
    env.navigator.open(QString::fromLatin1(Routes::platformUsers));
    env.navigator.open(QString::fromLatin1(Routes::createPlatformUser));
    auto edited = userOfType(UserTypeModel::admin(), QStringLiteral("Mona"));
    edited->id = QStringLiteral("u1");
    edited->phoneNumber = QStringLiteral("01099988877");
    CreatePlatformUserController controller(edited);
    controller.onInit();
    // Saving before the stored responsibilities arrived would clear them.
    QCoro::waitFor(controller.save());
    // The refused save sends nothing, so the single body counted later is known to come from the
    // second save.
    QCOMPARE(env.bodiesOf("/api/manage/users/update").size(), 0);
    QTRY_VERIFY(!controller.loadingResponsibilities());

    auto pick = controller.selectUserType(UserTypeModel::delivery());
    env.navigator.pop(
        QVariant::fromValue(QList<PlatformUserResponsibility>{responsibility("w3", {"w3-b1"})}));
    QCoro::waitFor(std::move(pick));
    QCoro::waitFor(controller.save());
    const auto bodies = env.bodiesOf("/api/manage/users/update");
    QCOMPARE(bodies.size(), 1);
    QCOMPARE(bodies[0]["phoneNumber"].get<std::string>(), std::string("01099988877"));
    QCOMPARE(bodies[0]["userType"].get<std::string>(), std::string("DELIVERY"));
    QCOMPARE(bodies[0]["responsibilities"].size(), std::size_t(1));
    // The very record of the list changed in place; the form closed.
    QCOMPARE(UserModelX::dashboardType(*edited)->type, QStringLiteral("DELIVERY"));
    // One type remains, which means that DELIVERY replaced ADMIN and was not added beside it.
    QCOMPARE(edited->types.size(), 1);
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::platformUsers));
    QCOMPARE(env.snackTexts().last(), QStringLiteral("Mona is updated successfully"));
}

// A super administrator needs no responsibilities, so the form can be saved without going through
// the picker. After the refusal the page, the error message and the cleared creating flag together
// leave the user able to correct the input and save again.
void TestPlatformUsersControllers::failedSaveKeepsTheForm() {
    Environment env;
    env.answer("POST /api/manage/users", Reply::text("A platform user with this phone exists", 409));
    env.navigator.open(QString::fromLatin1(Routes::createPlatformUser));
    CreatePlatformUserController controller;
    QCoro::waitFor(controller.selectUserType(UserTypeModel::superAdmin()));
    QCoro::waitFor(controller.save());
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::createPlatformUser));
    QVERIFY(!controller.creating());
    QCOMPARE(env.snackBars.last().kind, SnackBarService::Kind::error);
    QCOMPARE(env.snackTexts().last(), QStringLiteral("A platform user with this phone exists"));
    // The default text of the phone field is the first digit; "0" goes before it.
    QCOMPARE(env.bodiesOf("/api/manage/users")[0]["phoneNumber"].get<std::string>(), std::string("01"));
}

// Follows the row order while pages arrive: chosen workspaces lead in the order they were given,
// and the others follow in server order.
void TestPlatformUsersControllers::chosenWorkspacesComeFirstAndLaterPagesAddNoCopy() {
    Environment env;
    answerWorkspacePages(env);
    ResponsibilitiesPickerController picker(ResponsibilityPickerArguments{
        QStringLiteral("ADMIN"), {responsibility("w5", {"w5-b1"}), responsibility("w3", {})}});
    // Picked from the start, before any page arrives.
    QCOMPARE(pickedIds(picker), (QStringList{"w5:w5-b1", "w3:"}));
    QCoro::waitFor(picker.onInit());
    // w5 is not on the first page: fetched alone, and shown first.
    QCOMPARE(idsOf(picker.orderedWorkspaces()), (QStringList{"w5", "w3", "w1", "w2"}));
    QVERIFY(env.requestLines().contains(QStringLiteral("GET /api/admin/workspaces/w5")));
    // The total is the server's count and not the number of rows held; at this point four rows are
    // known.
    QCOMPARE(picker.total(), 5);
    QCOMPARE(picker.nextPage(), 1);

    // Page 1 brings w4 and w5. w5 is already there from its own request, so just w4 is appended
    // and the rows grow from four to five.
    QCoro::waitFor(picker.getWorkspaces());
    QCOMPARE(idsOf(picker.orderedWorkspaces()), (QStringList{"w5", "w3", "w1", "w2", "w4"}));
    // An empty page does not move the page on.
    env.answer("GET /api/admin/workspaces?page=2&size=100", workspacesPage({}, 5));
    QCoro::waitFor(picker.getWorkspaces());
    // The counter went from 1 to 2 with the page before and stays there, so a later call asks for
    // the same page again instead of skipping one.
    QCOMPARE(picker.nextPage(), 2);
    QCOMPARE(picker.orderedWorkspaces().size(), 5);
}

// Select-all must respect two things the user or the server has already decided: an earlier choice
// of branches, and a workspace being inactive.
void TestPlatformUsersControllers::selectAllNeverPicksAnInactiveWorkspace() {
    Environment env;
    answerWorkspacePages(env);
    ResponsibilitiesPickerController picker(
        ResponsibilityPickerArguments{QStringLiteral("DELIVERY"), {responsibility("w1", {"w1-b1"})}});
    QCoro::waitFor(picker.onInit());
    QCOMPARE(idsOf(picker.orderedWorkspaces()), (QStringList{"w1", "w2", "w3"}));

    QCoro::waitFor(picker.selectAll(true, picker.orderedWorkspaces()));
    // w1 keeps its own branch choice, w2 (inactive) is never picked, w3
    // comes with all of its branches and moves to the top; no branch page.
    QCOMPARE(pickedIds(picker), (QStringList{"w1:w1-b1", "w3:w3-b1,w3-b2"}));
    QCOMPARE(idsOf(picker.orderedWorkspaces()), (QStringList{"w3", "w1", "w2"}));
    QVERIFY(!picker.currentWorkspace());
    // A row tap on the inactive workspace picks nothing either.
    QCoro::waitFor(picker.pickResponsibility(picker.orderedWorkspaces().at(2)));
    QVERIFY(!picker.isWorkspacePicked(QStringLiteral("w2")));

    // Taking the selection away also removes w1, which was chosen before the picker was opened.
    QCoro::waitFor(picker.selectAll(false, picker.orderedWorkspaces()));
    QVERIFY(picker.picked().isEmpty());
}

// The type decides what follows a pick: an administrator gets the branches and stays on the
// workspace rows, while the other two types go on to choose among the branches.
void TestPlatformUsersControllers::pickingByTypeTakesBranches_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("branchPage");
    QTest::newRow("ADMIN: all branches, no branch page") << "ADMIN" << false;
    QTest::newRow("SORTING_AGENT: the branch page") << "SORTING_AGENT" << true;
    QTest::newRow("DELIVERY: the branch page") << "DELIVERY" << true;
}

void TestPlatformUsersControllers::pickingByTypeTakesBranches() {
    QFETCH(QString, type);
    QFETCH(bool, branchPage);
    Environment env;
    answerWorkspacePages(env);
    ResponsibilitiesPickerController picker(ResponsibilityPickerArguments{type, {}});
    QCoro::waitFor(picker.onInit());
    // The workspace is remembered before it is picked, because picking moves it to the top and
    // index 2 would then be a different row.
    const auto w3 = picker.orderedWorkspaces().at(2);
    QCoro::waitFor(picker.pickResponsibility(w3));
    QCOMPARE(pickedIds(picker), QStringList{"w3:w3-b1,w3-b2"});
    // The current workspace is what marks the branch page as open. For ADMIN it stays empty, so
    // the comparison has to come out false.
    QCOMPARE(picker.currentWorkspace() == w3, branchPage);
    QCOMPARE(idsOf(picker.orderedWorkspaces()).first(), QStringLiteral("w3"));
    if (!branchPage)
        return;
    // The call is a toggle, and the workspace starts with both branches on. Switching w3-b1 off
    // and on again puts it at the end, which gives w3-b2 before w3-b1.
    picker.selectBranchInRes(QStringLiteral("w3-b1"));
    QVERIFY(!picker.isBranchesPicked(QStringLiteral("w3-b1")));
    picker.selectBranchInRes(QStringLiteral("w3-b1"));
    QCOMPARE(picker.currentRes()->branchId, (QStringList{"w3-b2", "w3-b1"}));
    // With every branch off, submitting unpicks the workspace.
    picker.selectBranchInRes(QStringLiteral("w3-b1"));
    picker.selectBranchInRes(QStringLiteral("w3-b2"));
    // Submitting closes the branch page. A workspace left without branches is dropped here, not at
    // the moment its last branch is switched off.
    picker.submitBranches();
    QVERIFY(!picker.currentWorkspace());
    QVERIFY(picker.picked().isEmpty());
}

// A failed fetch must not lose the pick or leave the page loading. The workspace stays picked
// without branches until the submit, which then removes it.
void TestPlatformUsersControllers::failedBranchFetchLeavesAnEmptyResponsibility() {
    Environment env;
    answerWorkspacePages(env);
    // This has to come after answerWorkspacePages, which stores a good answer under the same key;
    // the later entry replaces it.
    env.answer("GET /api/branches/workspace/w1", Reply::text("No branches today", 500));
    ResponsibilitiesPickerController picker(ResponsibilityPickerArguments{QStringLiteral("DELIVERY"), {}});
    QCoro::waitFor(picker.onInit());
    QCoro::waitFor(picker.pickResponsibility(picker.orderedWorkspaces().at(0)));
    QCOMPARE(pickedIds(picker), QStringList{"w1:"});
    QVERIFY(!picker.branchesLoading());
    QCOMPARE(env.snackTexts().last(), QStringLiteral("No branches today"));
    picker.submitBranches();
    QVERIFY(picker.picked().isEmpty());
}

// Results come as a bare array of workspaces, and the inactive w8 is listed among them: being
// inactive stops a workspace from being picked, not from being found.
void TestPlatformUsersControllers::searchClearedForgetsResults() {
    Environment env;
    answerWorkspacePages(env);
    nlohmann::json found = nlohmann::json::array({workspace("w9"), workspace("w8", 0)});
    env.answer("GET /api/workspace/search?query=lab", QByteArray::fromStdString(found.dump()));
    ResponsibilitiesPickerController picker(ResponsibilityPickerArguments{QStringLiteral("ADMIN"), {}});
    QCoro::waitFor(picker.onInit());
    QCoro::waitFor(picker.searchForWorkspaces(QStringLiteral("lab")));
    QCOMPARE(idsOf(picker.search()->results()), (QStringList{"w9", "w8"}));
    // Select-all over the results skips the inactive one.
    QCoro::waitFor(picker.selectAll(true, picker.search()->results()));
    // No branches are scripted for w9, so its request gets the fallback "[]". With ADMIN the pick
    // is kept even though its branch list is empty.
    QCOMPARE(pickedIds(picker), QStringList{"w9:"});
    // An empty text ends the search. The search object itself stays available, and it is its state
    // that is reset.
    QCoro::waitFor(picker.searchForWorkspaces(QString()));
    QVERIFY(!picker.search()->searching());
    QVERIFY(picker.search()->results().isEmpty());
    // The workspace picked from the search leads the rows.
    QCOMPARE(idsOf(picker.orderedWorkspaces()).first(), QStringLiteral("w9"));
}

// The first eight rows cover reads and writes with a late answer. The second loop leaves out
// activation, create and update, as those are writes and just reads are retried after a dropped
// connection.
void TestPlatformUsersControllers::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("retrying");
    for (const char *call : {"list", "activation", "create", "update", "responsibilities", "pickerPages",
                             "pickerBranches", "pickerSearch"})
        QTest::newRow(call) << call << false;
    // The reads again, their connection dropped: the controller goes while
    // the first retry waits.
    for (const char *call : {"list", "responsibilities", "pickerPages", "pickerBranches", "pickerSearch"})
        QTest::newRow((QByteArray(call) + " waiting to retry").constData()) << call << true;
}

// Deletes a controller while its coroutine is suspended on the network, then looks for traces of
// the coroutine going on: further requests, a snack bar, a page change or a changed user record.
void TestPlatformUsersControllers::closedWhileRequestRuns() {
    QFETCH(QString, call);
    QFETCH(bool, retrying);
    Environment env;
    answerWorkspacePages(env);
    // Every answer comes late, or a read's connection drops.
    env.server.setScript([&env, retrying](const Request &request) {
        Reply reply = env.answer(request);
        reply.delayMs = 300;
        if (retrying)
            holdAnswer(reply, true);
        return reply;
    });
    // A page has to be open, because a save that finished after the deletion would close or
    // replace the form and show up in the stack.
    env.navigator.open(QString::fromLatin1(Routes::createPlatformUser));
    auto user = userOfType(UserTypeModel::delivery(), QStringLiteral("Late"));
    user->id = QStringLiteral("u1");
    const auto stackBefore = env.navigator.stack().size();

    // The three controller types share this base class, so one pointer serves all branches below.
    // QPointer does not own the object, and it turns null once the object is deleted.
    QPointer<MyController> controller;
    if (call == "list" || call == "activation") {
        auto *list = new PlatformUsersController;
        controller = list;
        // The task is started without waiting for it, since waitFor would return after the answer,
        // when there is nothing left to interrupt.
        startDetached(call == "list" ? list->getAllPlatformsUsers() : list->changeUserActivation(user), call);
    } else if (call == "create" || call == "update" || call == "responsibilities") {
        // Passing no user puts the form in creating mode. createNewUser and updateUser are called
        // directly below, so the request does not depend on the checks that save makes first.
        auto *form = new CreatePlatformUserController(call == "create" ? nullptr : user);
        controller = form;
        if (call == "responsibilities")
            form->onInit();
        else
            startDetached(call == "create" ? form->createNewUser() : form->updateUser(), call);
    } else {
        // The picker starts with w5 chosen, which is not on page 0. For the branch case the
        // workspace is built from JSON, so no page has to be loaded beforehand and the branch
        // request is the one being interrupted.
        auto *picker = new ResponsibilitiesPickerController(
            ResponsibilityPickerArguments{QStringLiteral("DELIVERY"), {responsibility("w5", {})}});
        controller = picker;
        if (call == "pickerPages")
            startDetached(picker->onInit(), call);
        else if (call == "pickerBranches")
            startDetached(picker->pickResponsibility(WorkspaceModel::fromJson(workspace("w1"))), call);
        else
            startDetached(picker->searchForWorkspaces(QStringLiteral("lab")), call);
    }
    // The deletion must come after a request has reached the server; before that there would be
    // nothing running to interrupt.
    QVERIFY(requestsHeld(env.server, retrying));
    // Counted before the deletion, so that a retry or a follow-up request sent afterwards makes
    // the number grow.
    const qsizetype atServer = env.server.requests().size();
    delete controller.data();
    // The controller's requests end with it (a write on the wire finishes):
    // the server hears nothing more, nothing is shown, nothing navigates.
    QVERIFY(httpSettled());
    QCOMPARE(env.server.requests().size(), atServer);
    QVERIFY(env.snackBars.isEmpty());
    QCOMPARE(env.navigator.stack().size(), stackBefore);
    // The user outlives the controller through its own shared pointer. In the activation row the
    // request did reach the server, yet the record must keep its active value because nobody is
    // left to handle the answer.
    QCOMPARE(user->isUserActivePlatformUser, qint64(1));
}

// Runs the tests with a QCoreApplication and no graphical interface. The application object is
// still needed, as the waits, the local server and the deferred deletions rely on its event loop.
QTEST_GUILESS_MAIN(TestPlatformUsersControllers)
#include "tst_platform_users_controllers.moc"
