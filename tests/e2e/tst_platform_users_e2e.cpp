// Platform users through the console's real window and pages against
// txp-server with its demo data: the list filtered by each type; an
// administrator created with responsibilities over two workspaces found
// again in its form, edited to a sorting agent over some branches, and
// switched off, which ends that user's own session.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "core/config/env/Env.h"
#include "core/config/session/Session.h"
#include "core/controllers/platform_users/CreatePlatformUserController.h"
#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/controllers/platform_users/ResponsibilitiesPickerController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "records/user/UserModel.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PageStackView.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/UserTypeChips.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/MySwitchButton.h"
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;

namespace {

// An upper bound for waits that need the server, not a delay: each wait ends as soon as its
// condition holds.
constexpr int kAnswerMs = 15000;
// The new administrator's number as the form takes it (after +20 and 0).
const QString kNewNumber = QStringLiteral("1099887766");
// The form is typed without the leading zero, while cards and the login body carry it: 1099887766
// becomes 01099887766.
const QString kNewPhone = QStringLiteral("0") + kNewNumber;

// Looks first at the stack's current widget, then anywhere below the layout frame. The result is
// null while neither holds such a page, so callers poll it after each navigation. The page belongs
// to the window, and a pointer kept from before a navigation may no longer be the page on show.
template <class Page> Page *pageOf(MyApp &window) {
    if (auto *page = qobject_cast<Page *>(window.pages()->currentWidget()))
        return page;
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<Page *>() : nullptr;
}

// Works the menu as a user does, with a click to open it and a click on the entry. False means
// that the menu did not open or that no entry has this accessible name.
bool chooseFilter(PlatformUsersPage *page, const QString &type) {
    auto *menu = page->filterMenu()->menu();
    QTest::mouseClick(menu, Qt::LeftButton);
    // The content may be null, so it is checked before its buttons are searched.
    if (!menu->isOpen() || !menu->content())
        return false;
    for (auto *entry : menu->content()->findChildren<QPushButton *>()) {
        if (entry->accessibleName() == type) {
            QTest::mouseClick(entry, Qt::LeftButton);
            // Returns right after the click, so the loop does not touch the remaining entries once
            // the menu has reacted.
            return true;
        }
    }
    return false;
}

// Finds the chip by its exact text and clicks it. False when the form offers no such type, which
// openPicker passes on as null.
bool tapChip(CreatePlatformUserPage *form, const QString &type) {
    for (auto *chip : form->typeChips()->chips()) {
        if (chip->text() == type) {
            QTest::mouseClick(chip, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Compares the whole stored number, so it needs the form with the leading zero. Cards are rebuilt
// when the list changes; call this again after a change instead of keeping the pointer.
PlatformUserCard *cardWithPhone(PlatformUsersPage *page, const QString &phone) {
    for (auto *card : page->grid()->cards()) {
        if (card->user()->phoneNumber == phone)
            return card;
    }
    return nullptr;
}

// Turns responsibilities into text that does not depend on order, so that two lists can be
// compared by content. Workspace w2 with branches b, a and workspace w1 with branch c give "w1:c"
// and "w2:a,b". Duplicates stay in and would show up as a difference.
QStringList described(const QList<PlatformUserResponsibility> &responsibilities) {
    QStringList lines;
    for (const auto &responsibility : responsibilities) {
        // Sorts a copy; the caller's branch order is left as it was.
        QStringList branches = responsibility.branchId;
        branches.sort();
        lines << responsibility.workspaceId + ":" + branches.join(',');
    }
    lines.sort();
    return lines;
}

// One request over plain HTTP, outside the console; the answer's status,
// headers and body.
struct Answer {
    // Stays 0 when no HTTP status was received, so every comparison with 200 or 401 then fails.
    int status = 0;
    // Taken from the answer's authorization header; empty when the server sends none.
    QByteArray token;
    QByteArray body;
};

// Blocks its caller but keeps the event loop running, so the console goes on working while the
// request is under way.
Answer send(const QByteArray &method, const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers,
            const QByteArray &body = {}) {
    // Created on the first call, when the application object already exists, and shared by all
    // later requests.
    static QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
    // A timeout only warns here. The unfinished reply then yields status 0, and the caller's own
    // check reports the failure.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, kAnswerMs))
        qWarning("no answer from the server in time");
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->rawHeader("authorization"), reply->readAll()};
}

// Signs the user of this national number in with the server's fixed code;
// the session token.
QByteArray signInOverHttp(const QString &base, const QString &number) {
    const QByteArray appId = Env::adminAppId().toUtf8();
    // The steps must run in this order: login, sending the code, verifying it. Login already hands
    // out the token, but it is returned only if both later steps succeed. Login names the
    // application in PackageID, the other two in appId.
    const Answer login = send("POST", QUrl(base + "/auth/login"), {{"PackageID", appId}},
                              QByteArray(R"({"phoneNum":")") + ("0" + number).toUtf8() + R"("})");
    if (login.status != 200)
        return {};
    // The OTP paths take the number without its zero and the country code apart, unlike the login
    // body above.
    QUrl sendUrl(base + "/otp/send/" + number);
    sendUrl.setQuery(QStringLiteral("countryCode=20"));
    if (send("POST", sendUrl, {{"appId", appId}}).status != 200)
        return {};
    QUrl verifyUrl(base + "/otp/verify/" + number);
    verifyUrl.setQuery(QStringLiteral("countryCode=20&pinCode=") + ServerProcess::kCode);
    const Answer verified = send("POST", verifyUrl, {{"appId", appId}});
    // The HTTP status alone is not enough: the body must contain 200 as well.
    if (verified.status != 200 || !verified.body.contains("200"))
        return {};
    return login.token;
}

// Probes whether a session still lives by asking for a small page of workspaces. The token goes
// into the header just as login returned it, with no scheme in front.
int statusWithToken(const QString &base, const QByteArray &token) {
    return send("GET", QUrl(base + "/api/admin/workspaces?page=0&size=5"), {{"Authorization", token}}).status;
}

} // namespace

// Both cases share one server, but each gets a console window and a store of its own. Qt Test runs
// the slots in declaration order, so the filters are checked before the other case adds its user.
class TestPlatformUsersEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void filterByEachType();
    void createFindEditAndSwitchOff();

private:
    void openList();
    // Gives null on failure instead of using QVERIFY, which returns without a value and so fits
    // only void functions. Callers have to check the result.
    ResponsibilitiesPicker *openPicker(CreatePlatformUserPage *form, const QString &type);

    std::unique_ptr<ServerProcess> m_server;
    // A store of its own for each test: no session is carried over.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Becomes null by itself when the window is destroyed, so cleanup can delete it whatever state
    // a case ended in.
    QPointer<MyApp> m_window;
};

void TestPlatformUsersEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    // The server's own output serves as the failure message, since nothing else would tell why it
    // did not start.
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
}

// Runs after each case, failed ones too. The window goes first, so none of its pages is alive
// while the console is reset.
void TestPlatformUsersEndToEnd::cleanup() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

// Brings a case to its starting point: a new window, the administrator signed in, and the user
// list loaded with at least one card.
void TestPlatformUsersEndToEnd::openList() {
    // Replacing the directory also removes the one of the previous case, whose window cleanup has
    // already deleted.
    m_dir = std::make_unique<QTemporaryDir>();
    // Startup is a coroutine; waitFor runs the event loop until it hands over the window.
    m_window = QCoro::waitFor(
        AppStartup::run(ConsoleDriver::startOptions(m_dir->path(), std::make_shared<MemoryKeyStore>())));
    QVERIFY(m_window);
    m_window->resize(1280, 800);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
    m_window->navigation()->open(QString::fromLatin1(Routes::platformUsers));
    QTRY_VERIFY(pageOf<PlatformUsersPage>(*m_window));
    auto *page = pageOf<PlatformUsersPage>(*m_window);
    // The end of loading is not enough, as both cases need users to work on.
    QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->loading() && !page->grid()->cards().isEmpty(), kAnswerMs);
}

void TestPlatformUsersEndToEnd::filterByEachType() {
    openList();
    auto *page = pageOf<PlatformUsersPage>(*m_window);
    // A failed check inside openList returns from openList only, so the page is verified again
    // before use.
    QVERIFY(page);
    // The unfiltered users, taken once, are the yardstick for every filter below.
    const auto all = page->controller()->allUsers();
    for (const QString &type : PlatformUsersController::typeFilters()) {
        QVERIFY(chooseFilter(page, type));
        QCOMPARE(page->filterMenu()->shownType(), type);
        // Counts with the same predicate the controller offers, each match adding 1. For the entry
        // that stands for all types every user counts, so the expected number is the size of the
        // whole list.
        int expected = 0;
        for (const auto &user : all)
            expected +=
                type == PlatformUsersController::allTypes || PlatformUsersController::hasType(*user, type);
        // Without at least one user of the type, an empty grid would pass the comparison as 0
        // equals 0.
        QVERIFY2(expected > 0, qPrintable(type));
        // Compared without waiting: the grid has to be filtered by the time the click returns. The
        // loop after it checks the cards themselves, because the right number could still be the
        // wrong users.
        QCOMPARE(page->grid()->cards().size(), expected);
        for (auto *card : page->grid()->cards())
            QVERIFY(type == PlatformUsersController::allTypes ||
                    PlatformUsersController::hasType(*card->user(), type));
    }
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("platform-users-e2e"), 300);
}

ResponsibilitiesPicker *TestPlatformUsersEndToEnd::openPicker(CreatePlatformUserPage *form,
                                                              const QString &type) {
    if (!tapChip(form, type))
        return nullptr;
    if (!QTest::qWaitFor([&] { return pageOf<ResponsibilitiesPicker>(*m_window) != nullptr; }, kAnswerMs))
        return nullptr;
    auto *picker = pageOf<ResponsibilitiesPicker>(*m_window);
    // Rows are addressed by index and matched to the controller's ordered workspaces, so sorting
    // and loading must both be over before the picker is handed out.
    if (!QTest::qWaitFor(
            [&] {
                return !picker->controller()->sorting() && !picker->controller()->loading() &&
                       picker->table()->view()->rowsModel()->rows().size() > 2;
            },
            kAnswerMs))
        return nullptr;
    return picker;
}

// Follows one user through its whole life, each step building on the one before. Page pointers are
// fetched anew after every navigation; only the list is expected to stay the same object once the
// user has been created.
void TestPlatformUsersEndToEnd::createFindEditAndSwitchOff() {
    openList();
    auto *list = pageOf<PlatformUsersPage>(*m_window);
    QVERIFY(list);

    // Create: the phone number, ADMIN with two active workspaces.
    QTest::mouseClick(list->createButton(), Qt::LeftButton);
    QTRY_VERIFY(pageOf<CreatePlatformUserPage>(*m_window));
    auto *form = pageOf<CreatePlatformUserPage>(*m_window);
    // keyClicks adds to what the field holds, so it is emptied first.
    form->phoneField()->numberEdit()->clear();
    QTest::keyClicks(form->phoneField()->numberEdit(), kNewNumber);
    ResponsibilitiesPicker *picker = openPicker(form, QStringLiteral("ADMIN"));
    QVERIFY(picker);
    auto *rows = picker->table()->view()->rowsModel();
    QList<int> chosen;
    // Collects the first two rows that can be selected: if row 1 cannot, rows 0 and 2 are chosen.
    for (int row = 0; row < rows->rows().size() && chosen.size() < 2; ++row) {
        if (rows->rows().at(row).selectable)
            chosen << row;
    }
    QCOMPARE(chosen.size(), 2);
    // The indexes in chosen refer to this order, so it is copied before the first pick changes it.
    const auto ordered = picker->controller()->orderedWorkspaces();
    // Calls the row's own handler in place of a click on its checkbox.
    rows->rows().at(chosen[0]).onSelectChanged(true);
    QTRY_COMPARE_WITH_TIMEOUT(picker->controller()->picked().size(), 1, kAnswerMs);
    // Picking moves the workspace to the top: the other is found by identity.
    const auto second = ordered.at(chosen[1]);
    for (int row = 0; row < picker->controller()->orderedWorkspaces().size(); ++row) {
        if (picker->controller()->orderedWorkspaces().at(row) == second)
            rows->rows().at(row).onSelectChanged(true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(picker->controller()->picked().size(), 2, kAnswerMs);
    // Copied because the picker is about to close; the saved and reloaded responsibilities are
    // compared with it later.
    const auto created = picker->controller()->picked();
    // As ADMIN the workspaces were picked without any choice of branches, yet each must come with
    // its branches filled in.
    for (const auto &responsibility : created)
        QVERIFY(!responsibility.branchId.isEmpty());
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("picker-e2e"), 300);
    QTest::mouseClick(picker->assignButton(), Qt::LeftButton);
    QTRY_VERIFY(pageOf<CreatePlatformUserPage>(*m_window));
    form = pageOf<CreatePlatformUserPage>(*m_window);
    QTRY_VERIFY(form->summary());
    QCOMPARE(described(form->controller()->responsibilities()), described(created));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("platform-user-form-e2e"), 300);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);

    // A new list takes the created user.
    QTRY_VERIFY_WITH_TIMEOUT(
        pageOf<PlatformUsersPage>(*m_window) && pageOf<PlatformUsersPage>(*m_window) != list, kAnswerMs);
    // Until here the old pointer served only for comparison. The new page is kept to the end, as
    // later steps must come back to this very object.
    list = pageOf<PlatformUsersPage>(*m_window);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->loading() && cardWithPhone(list, kNewPhone), kAnswerMs);

    // The form opened again shows exactly those responsibilities.
    QTest::mouseClick(cardWithPhone(list, kNewPhone)->editButton(), Qt::LeftButton);
    QTRY_VERIFY(pageOf<CreatePlatformUserPage>(*m_window));
    form = pageOf<CreatePlatformUserPage>(*m_window);
    // An existing user's form has no phone field, so the number stays as it was created.
    QVERIFY(!form->phoneField());
    // The responsibilities arrive by a load of their own after the form is shown, so both its end
    // and the summary are awaited.
    QTRY_VERIFY_WITH_TIMEOUT(!form->controller()->loadingResponsibilities() && form->summary(), kAnswerMs);
    QCOMPARE(described(form->controller()->responsibilities()), described(created));
    QCOMPARE(form->controller()->selectedType()->type, QStringLiteral("ADMIN"));

    // Edit: a sorting agent over some branches of the first workspace.
    picker = openPicker(form, QStringLiteral("SORTING_AGENT"));
    QVERIFY(picker);
    // The chosen workspaces lead the rows, in their order.
    QCOMPARE(picker->controller()->orderedWorkspaces().at(0)->id.value_or(QString()),
             created.at(0).workspaceId);
    QCOMPARE(picker->controller()->orderedWorkspaces().at(1)->id.value_or(QString()),
             created.at(1).workspaceId);
    // Unpick the second, then open the first's branches by unpicking and picking it again.
    rows = picker->table()->view()->rowsModel();
    // The rows are read from the table again after each change, since picking and unpicking
    // reorder them.
    rows->rows().at(1).onSelectChanged(false);
    QTRY_COMPARE(picker->controller()->picked().size(), 1);
    rows = picker->table()->view()->rowsModel();
    rows->rows().at(0).onSelectChanged(false);
    QTRY_COMPARE(picker->controller()->picked().size(), 0);
    rows = picker->table()->view()->rowsModel();
    // For a sorting agent, picking a workspace opens its branches first; it counts as picked only
    // after the submit button.
    rows->rows().at(0).onSelectChanged(true);
    QTRY_VERIFY_WITH_TIMEOUT(picker->submitButton(), kAnswerMs);
    const auto *current = picker->controller()->currentRes();
    QVERIFY(current);
    // Copied before the toggle below changes the responsibility being edited.
    const QStringList allBranches = current->branchId;
    // One branch is taken away and at least one must be left over.
    QVERIFY2(allBranches.size() >= 2, "the demo workspace has at least two branches");
    // All branches start out selected, so selecting the first one again removes it: b1, b2, b3
    // becomes b2, b3, which is what mid(1) gives.
    picker->controller()->selectBranchInRes(allBranches.first());
    QTRY_VERIFY(picker->submitButton());
    QTest::mouseClick(picker->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->branchesView());
    const auto edited = picker->controller()->picked();
    QCOMPARE(edited.size(), 1);
    // Compared directly and not through described, so the order of the remaining branches counts
    // too.
    QCOMPARE(edited[0].branchId, allBranches.mid(1));
    QTest::mouseClick(picker->assignButton(), Qt::LeftButton);
    QTRY_VERIFY(pageOf<CreatePlatformUserPage>(*m_window));
    form = pageOf<CreatePlatformUserPage>(*m_window);
    // The form takes the picker's answer, then saves.
    QTRY_VERIFY(form->controller()->selectedType() &&
                form->controller()->selectedType()->type == QStringLiteral("SORTING_AGENT"));
    QCOMPARE(described(form->controller()->responsibilities()), described(edited));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // Unlike after creation, saving an edit must lead back to the same list page.
    QTRY_VERIFY_WITH_TIMEOUT(pageOf<PlatformUsersPage>(*m_window) == list, kAnswerMs);
    // The list rebuilds its cards once the form has closed.
    QTRY_VERIFY(cardWithPhone(list, kNewPhone) &&
                cardWithPhone(list, kNewPhone)->typeText()->text() == QStringLiteral("SORTING_AGENT"));
    auto *card = cardWithPhone(list, kNewPhone);

    // Reopened, the form shows the edited responsibilities.
    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    QTRY_VERIFY(pageOf<CreatePlatformUserPage>(*m_window));
    form = pageOf<CreatePlatformUserPage>(*m_window);
    QTRY_VERIFY_WITH_TIMEOUT(!form->controller()->loadingResponsibilities() && form->summary(), kAnswerMs);
    QCOMPARE(described(form->controller()->responsibilities()), described(edited));
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(pageOf<PlatformUsersPage>(*m_window) == list);

    // The user signs in elsewhere; switched off, its session ends.
    const QByteArray token = signInOverHttp(m_server->url(), kNewNumber);
    QVERIFY(!token.isEmpty());
    // Shows that the token works beforehand, so that the 401 at the end can be put down to the
    // switch.
    QCOMPARE(statusWithToken(m_server->url(), token), 200);
    card = cardWithPhone(list, kNewPhone);
    QVERIFY(card->activationSwitch()->value());
    card->activationSwitch()->turn();
    // The user's record changes first and is given time for the server's answer; the switch on the
    // card must then follow it.
    QTRY_VERIFY_WITH_TIMEOUT(card->user()->isUserActivePlatformUser == 0, kAnswerMs);
    QTRY_VERIFY(!card->activationSwitch()->value());
    // Asked only once: by the time the console shows the user as switched off, the server must
    // already refuse the token.
    QCOMPARE(statusWithToken(m_server->url(), token), 401);
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPlatformUsersEndToEnd)
#include "tst_platform_users_e2e.moc"
