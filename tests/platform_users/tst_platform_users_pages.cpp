// The platform users pages against a scripted platform server: the cards
// with their rights, the filter and the search through the real controls,
// the narrow body, the form's phone field, chips and summary, the picker's
// rows and result, two list pages on one stack, every page closed while its
// request runs, and pictures in light, dark and Arabic.
#include "../account/PageLook.h"
#include "HttpSettled.h"
#include "PlatformUsersTestSupport.h"

#include "core/controllers/platform_users/CreatePlatformUserController.h"
#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/controllers/platform_users/ResponsibilitiesPickerController.h"
#include "core/navigation/Routes.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/UserTypeChips.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/auth/fields/PhonePickerField.h"
#include "ui/views/platform_users/CreatePlatformUserPage.h"
#include "ui/views/platform_users/PlatformUserCard.h"
#include "ui/views/platform_users/PlatformUsersPage.h"
#include "ui/views/platform_users/ResponsibilitiesPicker.h"
#include "ui/views/platform_users/UserTypeFiltersMenu.h"
#include "ui/views/platform_users/UsersGridView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace platformusers;

namespace {

// The two widths lie on either side of the page's compact switch: at 1100 the list page reports
// isCompact() false, at 420 true. A change to that breakpoint must keep them apart.
constexpr int kWide = 1100;
constexpr int kNarrow = 420;

// Looks the card up by its user's id in the grid's present list and returns null when no card
// matches. Look it up again after a rebuild instead of keeping the pointer from before.
PlatformUserCard *cardOf(const PlatformUsersPage &page, const QString &userId) {
    for (auto *card : page.grid()->cards()) {
        if (card->user()->id == userId)
            return card;
    }
    return nullptr;
}

// The ids come in grid order, so a comparison with the result checks the order of the cards as
// well as which ones are shown.
QStringList cardIds(const PlatformUsersPage &page) {
    QStringList ids;
    for (auto *card : page.grid()->cards())
        ids << card->user()->id;
    return ids;
}

// The page counts as shown without a window appearing, so layout, visibility and mouse events work
// as usual. The size is set before show(), so the first layout already has the wanted width, and
// processEvents() handles what showing has posted.
void showAt(QWidget &page, int width, int height = 800) {
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(width, height);
    page.show();
    QCoreApplication::processEvents();
}

// Chooses a type the way a user does: a click opens the menu, then the entry whose accessible name
// equals the type is clicked. False means that the menu did not open or holds no such entry, so
// callers wrap the call in QVERIFY.
bool pressEntry(UserTypeFiltersMenu *filter, const QString &type) {
    QTest::mouseClick(filter->menu(), Qt::LeftButton);
    if (!filter->menu()->isOpen() || !filter->menu()->content())
        return false;
    for (auto *entry : filter->menu()->content()->findChildren<QPushButton *>()) {
        if (entry->accessibleName() == type) {
            QTest::mouseClick(entry, Qt::LeftButton);
            // Leaving right after the click means that no pointer from the entry list is used once
            // the menu has reacted to it.
            return true;
        }
    }
    return false;
}

// Scripts six workspaces, w1 to w6, at row indexes 0 to 5. The picker tests depend on these
// places: index 1 (w2) is the inactive one, index 2 (w3) has a null creation date, and index 3
// (w4) is the one whose five branches can be fetched.
void answerPicker(Environment &env) {
    QList<nlohmann::json> rows;
    for (int i = 1; i <= 6; ++i) {
        auto row = workspace(QStringLiteral("w%1").arg(i), i == 2 ? 0 : 1, i % 3 ? 1 : 0);
        row["createdAt"] = i == 3 ? nullptr : nlohmann::json("2024-03-05T13:07:00");
        rows << row;
    }
    env.answer("GET /api/admin/workspaces?page=0&size=100", workspacesPage(rows, 6));
    env.answer("GET /api/branches/workspace/w4", branchesOf("w4", 5));
}

} // namespace

// Qt Test runs the private slots in the order declared here. Each test that talks to the server
// builds its own Environment first, before any page, so scripted answers and recorded requests do
// not carry over.
class TestPlatformUsersPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so that the pages are built under a known look. The
    // screenshots test changes the look and puts this one back at its end.
    void initTestCase() { pagelook::apply(pagelook::looks[0]); }
    void cardsFollowTheSignedInUsersAuthority();
    void filterAndSearchThroughTheControls();
    void narrowBodySearchesFromItsHeader();
    void secondListOverTheFormSharesNothing();
    void formShowsPhoneOnlyWhenCreatingAndRefusesNoType();
    void editFormShowsTheSummaryOnceLoaded();
    void pickerRowsAndAssignResult();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void screenshots();
};

void TestPlatformUsersPages::cardsFollowTheSignedInUsersAuthority() {
    Environment env;
    env.answer("GET /api/manage/users/all", usersJson);
    PlatformUsersPage page;
    showAt(page, kWide);
    // The user list arrives through the event loop, so the check is repeated until the five cards
    // exist or the wait times out.
    QTRY_COMPARE(page.grid()->cards().size(), 5);
    QVERIFY(!page.isCompact());

    // A record without types shows no type, and neither switch nor edit work.
    auto *untyped = cardOf(page, QStringLiteral("u4"));
    // A failed QVERIFY leaves the test function, which keeps the lines below from using a null
    // card.
    QVERIFY(untyped);
    QCOMPARE(untyped->typeText()->text(), QString());
    QVERIFY(untyped->activationSwitch()->isNotAllowed());
    QVERIFY(!untyped->editButton()->isEnabled());
    QCOMPARE(untyped->editButton()->toolTip(), MySwitchButton::notAllowedMessage);
    // Another super administrator is not the signed-in one's to change.
    QVERIFY(cardOf(page, QStringLiteral("u5"))->activationSwitch()->isNotAllowed());
    // The dashboard type is shown: the sorting agent that is also an admin.
    auto *agent = cardOf(page, QStringLiteral("u2"));
    QCOMPARE(agent->typeText()->text(), QStringLiteral("SORTING_AGENT"));
    QVERIFY(!agent->activationSwitch()->isNotAllowed());
    QVERIFY(agent->editButton()->isEnabled());
    QVERIFY(!cardOf(page, QStringLiteral("u3"))->activationSwitch()->value());

    // Switching from the card sends the change and the switch follows.
    env.answer("PUT /api/manage/users/change-status", QByteArray("{}"));
    agent->activationSwitch()->turn();
    // The same card pointer is read after the change, so this also relies on the card staying in
    // place and its user record being updated, not on a rebuilt grid.
    QTRY_VERIFY(!agent->activationSwitch()->value());
    QCOMPARE(agent->user()->isUserActivePlatformUser, qint64(0));

    // Nobody signed in (the record went away): the page still builds.
    myUser.reset();
    // The rebuild makes the cards work out their rights again, now with myUser empty. The card of
    // u1 is therefore looked up afresh below.
    page.grid()->rebuild();
    QVERIFY(cardOf(page, QStringLiteral("u1"))->activationSwitch()->isNotAllowed());
    // The names found are joined into the failure message, so a failing run says which controls
    // lack an accessible name.
    QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
             qPrintable(pagelook::unnamedControls(page).join(", ")));
}

void TestPlatformUsersPages::filterAndSearchThroughTheControls() {
    Environment env;
    env.answer("GET /api/manage/users/all", usersJson);
    PlatformUsersPage page;
    showAt(page, kWide);
    QTRY_COMPARE(page.grid()->cards().size(), 5);
    auto *header = page.findChild<MyPageHeader *>();
    QVERIFY(header);
    QCOMPARE(header->title()->text(), QStringLiteral("Platform Users"));
    QCOMPARE(header->breadcrumb()->items().constLast().name, QStringLiteral("Platform Users"));
    QCOMPARE(page.searchField()->objectName(), QStringLiteral("SearchUsersFieldWidget"));
    QCOMPARE(page.searchField()->width(), 250);

    // u2 is found under ADMIN although its card reads SORTING_AGENT: the filter goes by the types
    // a user has, not by the single one shown on the card.
    QVERIFY(pressEntry(page.filterMenu(), QStringLiteral("ADMIN")));
    QCOMPARE(cardIds(page), (QStringList{"u1", "u2"}));
    QCOMPARE(page.filterMenu()->shownType(), QStringLiteral("ADMIN"));

    // Typing searches at once among all users, and the filter shows ALL.
    QTest::keyClicks(page.searchField(), QStringLiteral("SAR"));
    // u4 has no types, so the ADMIN filter chosen above would have hidden it. Finding it shows
    // that the search starts from the full list. The comparison does not wait, so the cards must
    // be up to date when the last key has been handled.
    QCOMPARE(cardIds(page), QStringList{"u4"});
    QCOMPARE(page.filterMenu()->shownType(), QStringLiteral("ALL"));
    page.searchField()->clear();
    QCOMPARE(cardIds(page).size(), 5);
}

void TestPlatformUsersPages::narrowBodySearchesFromItsHeader() {
    Environment env;
    env.answer("GET /api/manage/users/all", usersJson);
    PlatformUsersPage page;
    showAt(page, kNarrow);
    QTRY_COMPARE(page.grid()->cards().size(), 5);
    QVERIFY(page.isCompact());
    // In the narrow body the search field does not exist until the toggle is pressed, so
    // searchField() is null here and must not be used yet.
    QVERIFY(!page.searchField());
    QVERIFY(pressEntry(page.filterMenu(), QStringLiteral("DELIVERY")));
    QCOMPARE(cardIds(page), QStringList{"u3"});

    QTest::mouseClick(page.searchToggle(), Qt::LeftButton);
    QTRY_VERIFY(page.searchField());
    // The whole header row from the side spacing to its close button.
    auto *field = page.searchField();
    QCOMPARE(field->objectName(), QStringLiteral("SearchUsersFieldWidget"));
    const int spacing = field->parentWidget()->layout()->spacing();
    QTRY_COMPARE(field->x(), 24);
    // QRect::right() is x + width - 1, so the added 1 gives the first pixel after the field.
    // Adding the layout spacing must land exactly on the button. In a row 420 wide, the field
    // starts at 24 and the button ends at 396.
    QCOMPARE(field->geometry().right() + 1 + spacing, page.searchToggle()->x());
    QCOMPARE(page.searchToggle()->geometry().right() + 1, field->parentWidget()->width() - 24);
    QTest::keyClicks(page.searchField(), QStringLiteral("0100000"));
    // Neither user is u3, the one left by the DELIVERY filter, so the narrow search too looks
    // beyond the chosen type.
    QCOMPARE(cardIds(page), (QStringList{"u1", "u4"}));
    // The close button brings the title back.
    QTest::mouseClick(page.searchToggle(), Qt::LeftButton);
    QTRY_VERIFY(!page.searchField());
    QVERIFY(page.filterMenu());
    QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
             qPrintable(pagelook::unnamedControls(page).join(", ")));
}

// Both pages are on the heap so that the test decides when each one ends. The registry answers
// with the second controller while that page lives, and must fall back to the first once it is
// gone.
void TestPlatformUsersPages::secondListOverTheFormSharesNothing() {
    Environment env;
    env.answer("GET /api/manage/users/all", usersJson);
    auto *first = new PlatformUsersPage;
    showAt(*first, kWide);
    QTRY_VERIFY(!first->controller()->loading());
    // The QPointer turns null when the controller is destroyed, which lets the test tell a living
    // controller from a deleted one without touching freed memory.
    QPointer<PlatformUsersController> firstController = first->controller();

    // The form replaced by a new list with the created user.
    auto created = userOfType(UserTypeModel::admin(), QStringLiteral("Fresh"));
    created->id = QStringLiteral("u9");
    auto *second = new PlatformUsersPage(QVariant::fromValue(created));
    showAt(*second, kWide);
    QVERIFY(second->controller() != first->controller());
    // This compares pointers: the list's last entry is the very record handed over in the page
    // argument, not merely one with equal contents.
    QCOMPARE(second->controller()->allUsers().last(), created);
    QCOMPARE(ControllerRegistry::instance().find<PlatformUsersController>(), second->controller());
    QTRY_VERIFY(!second->controller()->loading());

    delete second;
    // Objects given to deleteLater() are destroyed when their event is delivered. Sending those
    // events by hand completes the clean-up before the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first list still works with its own controller and users.
    QVERIFY(firstController);
    QCOMPARE(ControllerRegistry::instance().find<PlatformUsersController>(), firstController.data());
    QCOMPARE(firstController->allUsers().size(), 5);
    // reload() is a coroutine, and waitFor() runs the event loop until it has finished, so the
    // cards can be compared straight afterwards.
    QCoro::waitFor(PlatformUsersPage::reload(first));
    QCOMPARE(first->grid()->cards().size(), 5);
    delete first;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!firstController);
}

void TestPlatformUsersPages::formShowsPhoneOnlyWhenCreatingAndRefusesNoType() {
    Environment env;
    CreatePlatformUserPage page;
    showAt(page, kWide);
    QVERIFY(page.phoneField());
    // A new form starts with Egypt and the digit 1 already in the number field. The empty case
    // below therefore has to clear the text first.
    QCOMPARE(page.phoneField()->country().isoCode, QStringLiteral("EG"));
    QCOMPARE(page.phoneField()->numberEdit()->text(), QStringLiteral("1"));
    QCOMPARE(page.typeChips()->chips().size(), 4);
    QVERIFY(!page.summary());
    // An empty number meets the phone rule (the login page's field, whose
    // empty number counts as absent, says the phone is required instead).
    page.phoneField()->numberEdit()->setText(QString());
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    // The trailing space belongs to the expected message, since the comparison is exact.
    QCOMPARE(page.phoneField()->message(), QStringLiteral("This field must not be empty "));
    QVERIFY(env.server.requests().isEmpty());
    // With a full number entered, the phone rule no longer stops the form, so the next refusal can
    // be put down to the missing type.
    QTest::keyClicks(page.phoneField()->numberEdit(), QStringLiteral("1012345678"));
    // Without a type the form does not pass and nothing is sent.
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    QCOMPARE(page.typeChips()->message(), Translator::translate(UserTypeChips::emptyMessageKey));
    QVERIFY(env.server.requests().isEmpty());
    QVERIFY2(pagelook::unnamedControls(page).isEmpty(),
             qPrintable(pagelook::unnamedControls(page).join(", ")));
    // The row that holds the chips is named too: a screen reader lands on
    // it on the way to the chips.
    auto *chipRow = page.typeChips()->chips().first()->parentWidget();
    QVERIFY(chipRow != page.typeChips());
    QVERIFY(!chipRow->accessibleName().isEmpty());
    QCOMPARE(chipRow->accessibleName(), page.typeChips()->accessibleName());

    // An administrator is offered three types; a delivery user none.
    myUser = userOfType(UserTypeModel::admin());
    CreatePlatformUserPage byAdmin;
    QCOMPARE(byAdmin.typeChips()->chips().size(), 3);
    myUser = userOfType(UserTypeModel::delivery());
    CreatePlatformUserPage byDelivery;
    QCOMPARE(byDelivery.typeChips()->chips().size(), 0);
}

// Passing a user in the page argument turns the form into an edit form. It has no phone field, and
// saving stays disabled until the user's responsibilities have been loaded.
void TestPlatformUsersPages::editFormShowsTheSummaryOnceLoaded() {
    Environment env;
    nlohmann::json duties = nlohmann::json::array();
    auto first = workspace("w1");
    // branchesOf() returns text, so it is parsed back into JSON before being nested. Assigned as
    // it is, it would become one string and not an array of branches.
    first["branches"] = nlohmann::json::parse(branchesOf("w1", 3).toStdString());
    duties.push_back(first);
    // The scripted path includes the query, so its userId has to equal the id given to the edited
    // user below.
    env.answer("GET /api/admin/workspaces/user?userId=u1", QByteArray::fromStdString(duties.dump()));
    auto edited = userOfType(UserTypeModel::sortingAgent(), QStringLiteral("Mona"));
    edited->id = QStringLiteral("u1");
    CreatePlatformUserPage page(QVariant::fromValue(edited));
    showAt(page, kWide);
    QVERIFY(!page.phoneField());
    QVERIFY(!page.saveButton()->isEnabled());
    // Nothing else happens on the form: the summary shows when the
    // responsibilities arrive.
    QTRY_VERIFY(page.summary());
    // One workspace holding three branches gives "Workspaces: 1" and "Branches: (3)".
    QCOMPARE(page.summary()->text(),
             QStringLiteral("Adding responsibilities :\nWorkspaces: 1\nBranches: (3)"));
    QVERIFY(page.saveButton()->isEnabled());
    QCOMPARE(page.typeChips()->selection(), QList<UserTypeModel>{UserTypeModel::sortingAgent()});
}

// Follows one choice from the table through the branch view and back, and then out through the
// navigator, whose pushed route hands the picked list to whoever awaits it.
void TestPlatformUsersPages::pickerRowsAndAssignResult() {
    Environment env;
    answerPicker(env);
    // The second member holds the responsibilities picked beforehand. It is empty here, so the
    // count on the assign button comes from this test's choice alone.
    const ResponsibilityPickerArguments arguments{QStringLiteral("SORTING_AGENT"), {}};
    env.navigator.open(QString::fromLatin1(Routes::createPlatformUser));
    auto result =
        env.navigator.push(QString::fromLatin1(Routes::responsibilitiesPicker), arguments.toArgument());
    // The picker is built by hand from the argument of the route just pushed, so the route must be
    // current before this line runs.
    auto *picker = new ResponsibilitiesPicker(env.navigator.current()->argument());
    showAt(*picker, kWide);
    QTRY_VERIFY(picker->table()->isVisible());
    auto *rows = picker->table()->view()->rowsModel();
    QTRY_COMPARE(rows->rows().size(), 6);
    // The inactive workspace cannot be selected and is drawn dimmed.
    QVERIFY(!rows->rows().at(1).selectable);
    QVERIFY(rows->rows().at(1).dimmed);
    // A missing creation date shows "----", never today.
    QVERIFY(rows->rows().at(2).cells.last().text == QStringLiteral("----"));

    // Picking a workspace shows its branches; one branch off, then submit.
    rows->rows().at(3).onSelectChanged(true);
    QTRY_VERIFY(picker->branchesView() && picker->submitButton());
    // isVisibleTo() asks whether the table would show if the picker did, so the answer does not
    // depend on the state of any window.
    QVERIFY(!picker->table()->isVisibleTo(picker));
    // All five branches start out selected and this call takes w4-b2 out, which leaves the 4 named
    // on the submit button.
    picker->controller()->selectBranchInRes(QStringLiteral("w4-b2"));
    QTRY_COMPARE(picker->submitButton()->accessibleName(), QStringLiteral("Submit ( 4 ) branches"));
    QTest::mouseClick(picker->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->branchesView());
    QCOMPARE(picker->assignButton()->accessibleName(), QStringLiteral("Assign (1) Responsibilities"));
    QVERIFY2(pagelook::unnamedControls(*picker).isEmpty(),
             qPrintable(pagelook::unnamedControls(*picker).join(", ")));

    QTest::mouseClick(picker->assignButton(), Qt::LeftButton);
    // The task returned by push() can be moved but not copied, hence std::move. It finishes with
    // the picked list after the click on assign.
    const QVariant answer = QCoro::waitFor(std::move(result));
    const auto picked = answer.value<QList<PlatformUserResponsibility>>();
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked[0].workspaceId, QStringLiteral("w4"));
    QCOMPARE(picked[0].branchId, (QStringList{"w4-b1", "w4-b3", "w4-b4", "w4-b5"}));
    delete picker;
}

// Makes six rows, each of the three pages once with its request held at the server and once while
// it waits to retry.
void TestPlatformUsersPages::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("retrying");
    for (const auto &[name, page] :
         {std::pair{"list", "list"}, {"edit form", "form"}, {"picker", "picker"}}) {
        QTest::newRow(name) << page << false;
        QTest::newRow((QByteArray(name) + " waiting to retry").constData()) << page << true;
    }
}

void TestPlatformUsersPages::closedWhileRequestRuns() {
    QFETCH(QString, page);
    QFETCH(bool, retrying);
    Environment env;
    answerPicker(env);
    env.answer("GET /api/manage/users/all", usersJson);
    // The script wraps the normal answers: env.answer() builds the reply and holdAnswer() then
    // alters it to suit the row. The lambda keeps a reference to env, which is declared before the
    // page and so outlives it.
    env.server.setScript([&env, retrying](const Request &request) {
        Reply reply = env.answer(request);
        holdAnswer(reply, retrying);
        return reply;
    });
    auto user = userOfType(UserTypeModel::admin());
    user->id = QStringLiteral("u1");
    QPointer<QWidget> widget;
    if (page == "list")
        widget = new PlatformUsersPage;
    else if (page == "form")
        widget = new CreatePlatformUserPage(QVariant::fromValue(user));
    else
        widget = new ResponsibilitiesPicker(
            ResponsibilityPickerArguments{QStringLiteral("ADMIN"), {}}.toArgument());
    showAt(*widget, kWide);
    // The page may be deleted only after its requests have reached the wanted state. Deleted
    // earlier, it could end before anything was under way, and the test would prove nothing.
    QVERIFY(requestsHeld(env.server, retrying));
    // Taken before the delete, so that a retry or follow-up request sent later shows up as a
    // difference in the count.
    const qsizetype atServer = env.server.requests().size();
    delete widget.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty registry shows that the page's controllers went with it, even though their requests
    // had not been answered.
    QCOMPARE(ControllerRegistry::instance().size(), std::size_t(0));
    // The page's requests end with it: the server hears nothing more.
    QVERIFY(httpSettled());
    QCOMPARE(env.server.requests().size(), atServer);
    // A request cut off by closing the page must not be reported to the user as an error.
    QVERIFY(env.snackBars.isEmpty());
}

void TestPlatformUsersPages::screenshots() {
    for (const auto &look : pagelook::looks) {
        // The look is set before the pages are built, and each block destroys its pages before the
        // next begins. The look's name is part of the file name, so the pictures of one look do
        // not overwrite those of another.
        pagelook::apply(look);
        Environment env;
        env.answer("GET /api/manage/users/all", usersJson);
        answerPicker(env);
        {
            PlatformUsersPage page;
            showAt(page, kWide);
            QTRY_COMPARE(page.grid()->cards().size(), 5);
            QVERIFY(pagelook::save(pagelook::grab(page, kWide),
                                   QStringLiteral("platform-users-%1").arg(look.name)));
        }
        {
            PlatformUsersPage page;
            showAt(page, kNarrow, 760);
            QTRY_COMPARE(page.grid()->cards().size(), 5);
            // Gives the event loop another 50 ms before the picture, as the number of cards says
            // nothing about whether they have been laid out and painted.
            QTest::qWait(50);
            QVERIFY(
                pagelook::save(page.grab().toImage(), QStringLiteral("platform-users-xs-%1").arg(look.name)));
        }
        {
            auto edited = userOfType(UserTypeModel::admin(), QStringLiteral("Mona"));
            edited->id = QStringLiteral("u1");
            nlohmann::json duties = nlohmann::json::array({workspace("w1"), workspace("w2")});
            env.answer("GET /api/admin/workspaces/user?userId=u1", QByteArray::fromStdString(duties.dump()));
            // Built without an argument, this is the empty creation form. The edit form below must
            // first be shown and loaded, or its picture would lack the summary.
            CreatePlatformUserPage create;
            QVERIFY(pagelook::save(pagelook::grab(create, kWide),
                                   QStringLiteral("platform-user-form-%1").arg(look.name)));
            CreatePlatformUserPage edit(QVariant::fromValue(edited));
            showAt(edit, kWide);
            QTRY_VERIFY(edit.summary());
            QVERIFY(pagelook::save(pagelook::grab(edit, kWide),
                                   QStringLiteral("platform-user-form-edit-%1").arg(look.name)));
        }
        {
            // w5 is handed in as already picked, so the table picture includes an existing choice
            // beside the unpicked rows.
            ResponsibilitiesPicker picker(ResponsibilityPickerArguments{
                QStringLiteral("SORTING_AGENT"), {PlatformUserResponsibility{QStringLiteral("w5"), {}}}}
                                              .toArgument());
            showAt(picker, kWide, 760);
            QTRY_COMPARE(picker.table()->view()->rowsModel()->rows().size(), 6);
            QTest::qWait(100);
            QVERIFY(pagelook::save(picker.grab().toImage(), QStringLiteral("picker-%1").arg(look.name)));
            auto *rows = picker.table()->view()->rowsModel();
            // Index 3 is w4 again. Its branch view has to appear before the second picture, so the
            // submit button serves as the sign that it is there.
            rows->rows().at(3).onSelectChanged(true);
            QTRY_VERIFY(picker.submitButton());
            QVERIFY(
                pagelook::save(picker.grab().toImage(), QStringLiteral("picker-branches-%1").arg(look.name)));
        }
    }
    // The look is shared by the whole process, so the one set in initTestCase() is restored for
    // whatever runs next.
    pagelook::apply(pagelook::looks[0]);
}

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlatformUsersPages)
#include "tst_platform_users_pages.moc"
