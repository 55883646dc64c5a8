// The workspaces list through the console's real window against txp-server
// and its 160 demo workspaces: paging through all of them, searching with
// "%" and Arabic text, switching activation and verification (and a switch
// the server refuses going back with the server's message), opening a
// workspace, and the page closed while its request runs. Screenshots in
// light, dark and Arabic go to "screenshots" beside the test program.
#include "ConsoleDriver.h"
#include "HttpSettled.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"
#include "TabStops.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"
#include "ui/views/operations/workspaces/WorkspacesPage.h"

#include <QAccessible>
#include <QCoroTask>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;

namespace {

// Columns of the paged table.
constexpr int kIdColumn = 0;
// The column numbers serve in two places: as positions in a row's cells and as columns of the
// view's model in clickCell. A column added or moved in the table has to be followed here.
constexpr int kNameColumn = 1;
constexpr int kActiveColumn = 5;
constexpr int kVerifiedColumn = 6;
constexpr int kActionColumn = 7;

// Null while there is no frame or the frame shows another page. openWorkspaces polls it for the
// page to appear.
WorkspacesPage *workspacesPageOf(MyApp &window) {
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<WorkspacesPage *>() : nullptr;
}

// The ids shown on the table's current page.
QStringList shownIds(CustomPaginatedTable *table) {
    QStringList ids;
    // The id cell carries one character in front of the id; mid(1) drops it so that the result
    // compares equal to the ids in the controller.
    for (const auto &row : table->view()->rowsModel()->rows())
        ids << row.cells.at(kIdColumn).text.mid(1);
    return ids;
}

// Clicks the control at the start of a cell (a switch or a button), as a
// person would.
void clickCell(DataTableView *view, int row, int column) {
    // visualRect answers in viewport coordinates, and item views take their mouse events on the
    // viewport, so the click is sent there. The row has to be scrolled into view for the point to
    // hit it.
    const auto rect = view->visualRect(view->model()->index(row, column));
    // The control sits at the leading edge, which is the right one in Arabic. For a cell 120 wide
    // starting at 100, the click lands at 125 left-to-right and at 194 (219 - 25) right-to-left.
    const bool rightToLeft = view->layoutDirection() == Qt::RightToLeft;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rightToLeft ? rect.right() - 25 : rect.left() + 25, rect.center().y()));
}

// Types any text, Arabic too, as key presses.
void type(QWidget *field, const QString &text) {
    // sendKeyEvent takes the character itself beside the key code, so letters that have no key
    // code of their own still reach the field as typed text.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Searches the whole widget tree and may still find bars of earlier actions, so callers ask
// whether a message is contained and do not compare the complete list.
QStringList snackBarMessages(QWidget *window) {
    QStringList messages;
    for (auto *bar : window->findChildren<SnackBarView *>())
        messages << bar->message();
    return messages;
}

// Removes a workspace behind the console's back, as another administrator
// might, so that the server refuses a switch on it.
bool deleteWorkspace(const QString &databasePath, const QString &id) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // The server works on the same database file and may hold its lock for a moment. SQLite then
    // retries for up to five seconds instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *statement = nullptr;
    bool done =
        sqlite3_prepare_v2(db, "DELETE FROM workspaces WHERE id = ?", -1, &statement, nullptr) == SQLITE_OK;
    const QByteArray idText = id.toUtf8();
    // The chain stops at the first failure, so nothing is bound to a statement that was not
    // prepared. A DELETE that matches no row also ends in SQLITE_DONE, hence the check that
    // exactly one row changed: an unknown id counts as failure.
    done = done && sqlite3_bind_text(statement, 1, idText.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
    // The statement goes before the connection, because sqlite3_close refuses while one is open.
    // Finalizing null does nothing, so this also holds after a failed prepare.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return done;
}

} // namespace

class TestWorkspacesEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesThroughEveryWorkspace();
    void searchesWithPercentAndArabic();
    void switchesActivationAndVerification();
    void refusedSwitchGoesBackWithTheServersMessage();
    void opensAWorkspaceInsideTheFrame();
    void managesAWorkspaceFoundBySearch_data();
    void managesAWorkspaceFoundBySearch();
    void screenshots();
    void closedWhileRequestRuns();

private:
    WorkspacesPage *openWorkspaces();

    std::unique_ptr<ServerProcess> m_server;
    QTemporaryDir m_dir;
    QPointer<MyApp> m_window;
};

void TestWorkspacesEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    m_window = QCoro::waitFor(
        AppStartup::run(ConsoleDriver::startOptions(m_dir.path(), std::make_shared<MemoryKeyStore>())));
    QVERIFY(m_window);
    m_window->resize(1400, 900);
    // The window has to be shown: isVisible() is false for every child of a hidden window, and the
    // tests wait on it.
    m_window->show();
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
}

void TestWorkspacesEndToEnd::cleanupTestCase() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

// The list as the console's route opens it, once its first page is shown.
WorkspacesPage *TestWorkspacesEndToEnd::openWorkspaces() {
    m_window->navigation()->replaceAll(QString::fromLatin1(Routes::workspaces));
    // Deletes the replaced pages now. Otherwise the search for the page below could find the old
    // one, when the list was already open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!QTest::qWaitFor([this] { return workspacesPageOf(*m_window) != nullptr; }, 5000))
        return nullptr;
    auto *page = workspacesPageOf(*m_window);
    (void)QTest::qWaitFor([page] { return page->table()->isVisible() && page->table()->paging().loaded > 0; },
                          15000);
    return page;
}

void TestWorkspacesEndToEnd::pagesThroughEveryWorkspace() {
    auto *page = openWorkspaces();
    QVERIFY(page);
    // The registry has to hold this page's controller and not one left by a page opened before.
    QCOMPARE(ControllerRegistry::instance().find<WorkspacesController>(), page->controller());
    auto *table = page->table();
    // The first request brings 55 rows, five more than one page shows. 160 rows at 50 per page
    // make 3.2, so four pages.
    QCOMPARE(table->paging().loaded, 55);
    QCOMPARE(table->paging().total, 160);
    QCOMPARE(table->paging().rowsPerPage, 50);
    QCOMPARE(table->pageLabel()->text(), QStringLiteral("Page 1 of 4"));

    QStringList seen = shownIds(table);
    // currentPage counts from zero while the label counts from one: the first page is 0, and the
    // loop goes through 1, 2 and 3.
    for (int next = 1; next < 4; ++next) {
        QVERIFY(table->forwardButton()->isEnabled());
        QTest::mouseClick(table->forwardButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!table->isLoadingMore() && table->paging().currentPage == next, 15000);
        // The page number and the rows are waited for separately, since one may change before the
        // other. Pages 1 and 2 hold 50 rows, the last one the remaining 10.
        QTRY_VERIFY_WITH_TIMEOUT(table->view()->rowsModel()->rowCount() == (next < 3 ? 50 : 10), 15000);
        seen << shownIds(table);
    }
    QVERIFY(!table->forwardButton()->isEnabled());
    // The fourth page starts after three full ones: 3 * 50 + 1 = 151.
    QCOMPARE(table->rangeLabel()->text(), QStringLiteral(" ( 151 - 160 of 160 )"));
    QCOMPARE(seen.size(), 160);
    // A set drops duplicates, so 160 in both the list and the set means that no workspace was
    // shown twice, and with a total of 160 none was left out.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 160);
    QCOMPARE(page->controller()->workspaces().size(), 160);
    // In the server's order, as loaded.
    QStringList loaded;
    for (const auto &row : page->controller()->workspaces())
        loaded << row.workSpace->id.value_or(QString());
    QCOMPARE(seen, loaded);
}

void TestWorkspacesEndToEnd::searchesWithPercentAndArabic() {
    // Takes the open page on purpose instead of calling openWorkspaces: a fresh one would hold 55
    // rows, and the expected Arabic matches below, gathered from the loaded rows, could be
    // incomplete.
    auto *page = workspacesPageOf(*m_window);
    QVERIFY(page);
    auto *field = page->searchField();
    QCOMPARE(field->accessibleName(), QStringLiteral("Search workspaces"));

    // "%" is a plain character: no demo name holds one.
    field->setFocus();
    // In an SQL LIKE pattern a bare "%" matches any text, so a search that passed it on unescaped
    // would list every workspace here.
    QTest::keyClicks(field, QStringLiteral("%"));
    QTRY_VERIFY_WITH_TIMEOUT(page->noResults()->isVisible(), 5000);
    QVERIFY(!page->table()->isVisible());
    QVERIFY(page->controller()->search()->results().isEmpty());

    // Arabic: every demo workspace whose name holds the text, and only those.
    const QString arabic = QStringLiteral("مختبر النور");
    QStringList expected;
    for (const auto &row : page->controller()->workspaces())
        if (row.workSpace->name.contains(arabic))
            expected << row.workSpace->id.value_or(QString());
    // Without a match in the demo data the comparison below would prove nothing.
    QVERIFY(!expected.isEmpty());
    field->clear();
    type(field, arabic);
    QTRY_VERIFY_WITH_TIMEOUT(page->searchTable()->isVisible(), 5000);
    QStringList found;
    for (const auto &row : page->searchTable()->view()->rowsModel()->rows()) {
        found << row.cells.at(kIdColumn).text.mid(1);
        QVERIFY(row.cells.at(kNameColumn).text.contains(arabic));
    }
    // Compares the order too: the search has to list its matches in the order of the paged list.
    QCOMPARE(found, expected);

    // Emptying the field shows the paged table again, without a request.
    field->clearSearch();
    QTRY_VERIFY(page->table()->isVisible());
    QVERIFY(!page->searchTable()->isVisible());
    // Still 160: a list loaded anew would be back at its first 55.
    QCOMPARE(page->table()->paging().loaded, 160);
}

void TestWorkspacesEndToEnd::switchesActivationAndVerification() {
    auto *page = openWorkspaces();
    QVERIFY(page);
    auto *view = page->table()->view();
    // workSpace is a pointer, so this copy follows what the controller changes. The id and the two
    // old values are copied out before the first click to have something to compare with.
    const auto workspace = page->controller()->workspaces().at(0).workSpace;
    const auto id = workspace->id.value_or(QString());
    const qint64 active = workspace->active;
    const double verified = workspace->verified;

    clickCell(view, 0, kActiveColumn);
    // At once, with the busy mark until the server answered.
    QCOMPARE(workspace->active, WorkspacesController::activationValueFor(active));
    QCOMPARE(view->rowsModel()->rows().at(0).cells.at(kActiveColumn).kind, TableCell::Kind::spinner);
    QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->isActivationBusy(id), 10000);
    QCOMPARE(view->rowsModel()->rows().at(0).cells.at(kActiveColumn).kind, TableCell::Kind::toggle);
    // On means active equals 1. A workspace that started at 1 must now show off, and one with any
    // other value must show on.
    QCOMPARE(view->rowsModel()->rows().at(0).cells.at(kActiveColumn).on, active != 1);
    QVERIFY(snackBarMessages(m_window).contains(QStringLiteral("Updated successfully")));

    clickCell(view, 0, kVerifiedColumn);
    QCOMPARE(view->rowsModel()->rows().at(0).cells.at(kVerifiedColumn).kind, TableCell::Kind::spinner);
    QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->isVerifyBusy(id), 10000);
    const double newVerified = WorkspacesController::verifyValueFor(verified);
    QCOMPARE(workspace->verified, newVerified);
    // The message names the new state, not the old one: when newVerified is 1, a workspace called
    // A gives "A has been Verified Successfully".
    const QString state = newVerified == 1 ? QStringLiteral("Verified") : QStringLiteral("Unverified");
    QVERIFY(snackBarMessages(m_window).contains(workspace->name + QStringLiteral(" has been ") + state +
                                                QStringLiteral(" Successfully")));

    // The server kept both: a fresh list shows them.
    auto *again = openWorkspaces();
    QVERIFY(again);
    // The second openWorkspaces has deleted the first page, so page and view are not used from
    // here on. Row 0 being the same workspace again relies on the server's order staying put after
    // an update.
    const auto reloaded = again->controller()->workspaces().at(0).workSpace;
    QCOMPARE(reloaded->id, std::optional<QString>(id));
    QCOMPARE(reloaded->active, WorkspacesController::activationValueFor(active));
    QCOMPARE(reloaded->verified, newVerified);
}

void TestWorkspacesEndToEnd::refusedSwitchGoesBackWithTheServersMessage() {
    auto *page = openWorkspaces();
    QVERIFY(page);
    auto *view = page->table()->view();
    const auto workspace = page->controller()->workspaces().at(1).workSpace;
    const auto id = workspace->id.value_or(QString());
    const qint64 active = workspace->active;
    const double verified = workspace->verified;
    // Deleted after the list has loaded, so the console still shows the row and can send a switch
    // for it.
    QVERIFY(deleteWorkspace(m_server->databasePath(), id));
    const QString message = QStringLiteral("No workspace has the id ") + id + QStringLiteral(".");

    clickCell(view, 1, kActiveColumn);
    QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->isActivationBusy(id), 10000);
    // The old value is back in the object itself, and the next line checks that the cell was
    // redrawn from it.
    QCOMPARE(workspace->active, active);
    QCOMPARE(view->rowsModel()->rows().at(1).cells.at(kActiveColumn).on, active == 1);
    QVERIFY2(snackBarMessages(m_window).contains(message), qPrintable(snackBarMessages(m_window).join('|')));

    clickCell(view, 1, kVerifiedColumn);
    QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->isVerifyBusy(id), 10000);
    QCOMPARE(workspace->verified, verified);
    QCOMPARE(view->rowsModel()->rows().at(1).cells.at(kVerifiedColumn).on, verified == 1);
}

void TestWorkspacesEndToEnd::opensAWorkspaceInsideTheFrame() {
    auto *page = openWorkspaces();
    QVERIFY(page);
    // A copy of the whole row, compared below with the one the route carries as its argument. The
    // route's query holds just the id.
    const auto row = page->controller()->workspaces().at(2);
    clickCell(page->table()->view(), 2, kActionColumn);
    auto *opened = m_window->navigation()->current();
    QCOMPARE(opened->path(), QString::fromLatin1(Routes::manageWorkspace));
    QCOMPARE(opened->queryParameter(QStringLiteral("workspaceId")), row.workSpace->id.value_or(QString()));
    QCOMPARE(opened->argument().value<WorkspaceWrapper>(), row);
    // Until the manage page exists the frame shows the not-found page.
    QTRY_VERIFY(frameOf(*m_window) && !frameOf(*m_window)->findChild<WorkspacesPage *>());
    QVERIFY(m_window->navigation()->pop());
    // The same page object comes back: it stayed on the stack under the opened one and was not
    // built a second time.
    QTRY_COMPARE(workspacesPageOf(*m_window), page);
}

void TestWorkspacesEndToEnd::managesAWorkspaceFoundBySearch_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("Space on the focused cell") << "space";
    QTest::newRow("screen reader's Press") << "press";
}

// "Manage" on a search result clears the results (and so the very cell whose
// action runs) before the manage page asks for the workspace: the page must
// ask for exactly the id of the result, and show it. Twice, since the fault
// once corrupted the heap only on a later run. The results are reached by
// Tab from the search field.
void TestWorkspacesEndToEnd::managesAWorkspaceFoundBySearch() {
    QFETCH(QString, way);
    for (int run = 0; run < 2; ++run) {
        auto *page = openWorkspaces();
        QVERIFY(page);
        const auto wanted = page->controller()->workspaces().at(3 + run).workSpace;
        const QString id = wanted->id.value_or(QString());
        auto *field = page->searchField();
        field->setFocus();
        type(field, wanted->name);
        QTRY_VERIFY_WITH_TIMEOUT(page->searchTable()->isVisible(), 5000);
        auto *view = page->searchTable()->view();
        // Tab goes from the field past "Create Workspace" to the results,
        // before the frame's bars.
        const auto stops = tabStops(m_window);
        QCOMPARE(stops.indexOf(page->createButton()), stops.indexOf(field) + 1);
        QCOMPARE(stops.indexOf(view), stops.indexOf(field) + 2);
        int row = -1;
        for (int index = 0; index < view->rowsModel()->rowCount(); ++index)
            if (view->rowsModel()->rows().at(index).cells.at(kIdColumn).text.mid(1) == id)
                row = index;
        QVERIFY2(row >= 0, qPrintable(id));
        const int manage = int(view->rowsModel()->rows().at(row).cells.size()) - 1;
        QCOMPARE(view->rowsModel()->rows().at(row).cells.at(manage).kind, TableCell::Kind::button);
        const qsizetype logged = m_server->output().size();

        if (way == QStringLiteral("mouse")) {
            clickCell(view, row, manage);
        } else if (way == QStringLiteral("space")) {
            view->setFocus();
            view->setCurrentIndex(view->model()->index(row, manage));
            QTest::keyClick(view, Qt::Key_Space);
        } else {
            auto *cell = QAccessible::queryAccessibleInterface(view)->tableInterface()->cellAt(row, manage);
            QCOMPARE(cell->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
            cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }

        QTRY_VERIFY_WITH_TIMEOUT(
            frameOf(*m_window) && frameOf(*m_window)->findChild<ManageWorkspaceScreen *>(), 5000);
        auto *manager = frameOf(*m_window)->findChild<ManageWorkspaceScreen *>()->controller();
        using State = ManageWorkspaceController::RequestState;
        QTRY_VERIFY_WITH_TIMEOUT(
            manager->requestState() == State::success || manager->requestState() == State::error, 10000);
        QCOMPARE(manager->requestState(), State::success);
        QCOMPARE(manager->workspace()->id, std::optional<QString>(id));
        // The server heard the exact id, with nothing after it.
        const QString asked = QStringLiteral("GET /api/admin/workspaces/") + id + QStringLiteral(" 200");
        QTRY_VERIFY2(m_server->output().mid(logged).contains(asked),
                     qPrintable(m_server->output().mid(logged)));
        QVERIFY(m_window->navigation()->pop());
        QTRY_VERIFY(workspacesPageOf(*m_window));
    }
}

// Through the top bar's theme switch and language menu, as a person would.
void TestWorkspacesEndToEnd::screenshots() {
    // Opens a fresh page for each look, so the pictures show the first page of the list and do not
    // depend on what the look before left. The search is cleared again at the end.
    const auto shoot = [this](const QString &look) {
        auto *page = openWorkspaces();
        QVERIFY(page);
        ConsoleDriver::saveScreenshot(m_window, QStringLiteral("workspaces-%1").arg(look), 600);
        QTest::keyClicks(page->searchField(), QStringLiteral("2"));
        QTRY_VERIFY_WITH_TIMEOUT(page->searchTable()->isVisible(), 5000);
        ConsoleDriver::saveScreenshot(m_window, QStringLiteral("workspaces-search-%1").arg(look), 600);
        page->searchField()->clearSearch();
    };
    // Looked up anew at each use, because a theme or language change may rebuild the top bar and
    // replace the button.
    const auto themeSwitch = [this] {
        return frameOf(*m_window)->topBar()->findChild<QToolButton *>(QStringLiteral("themeSwitch"));
    };
    const auto language = [this](const char *code) {
        const QString name = Language::getLanguageFromCode(QString::fromLatin1(code)).languageName;
        return ConsoleDriver::pressMenuEntry(frameOf(*m_window), QStringLiteral("languageSelector"), name);
    };
    shoot(QStringLiteral("light"));
    QVERIFY(themeSwitch());
    QTest::mouseClick(themeSwitch(), Qt::LeftButton);
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::dark);
    shoot(QStringLiteral("dark"));
    // Back to light before Arabic is chosen, so the third set of pictures differs from the first
    // by language alone.
    QTest::mouseClick(themeSwitch(), Qt::LeftButton);
    QVERIFY(language("ar"));
    QTRY_COMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    shoot(QStringLiteral("arabic"));
    // Mirrored: the search field at the right end of the tool row, the create button at the left.
    auto *page = workspacesPageOf(*m_window);
    QVERIFY(page->createButton()->mapTo(page, QPoint(0, 0)).x() <
            page->searchField()->mapTo(page, QPoint(0, 0)).x());
    // English is set again for the test that follows, as language and direction hold for the whole
    // application.
    QVERIFY(language("en"));
    QTRY_COMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

// Each of the page's requests: the page is replaced while the request runs
// and the answer arrives after it has gone.
void TestWorkspacesEndToEnd::closedWhileRequestRuns() {
    for (const char *request : {"page", "search", "activation", "verification"}) {
        auto *page = openWorkspaces();
        QVERIFY(page);
        QPointer<WorkspacesController> controller = page->controller();
        const QString what = QString::fromLatin1(request);
        if (what == QStringLiteral("page"))
            page->table()->forwardButton()->click();
        else if (what == QStringLiteral("search"))
            QTest::keyClicks(page->searchField(), QStringLiteral("Lab"));
        else
            clickCell(page->table()->view(), 3,
                      what == QStringLiteral("activation") ? kActiveColumn : kVerifiedColumn);
        if (what == QStringLiteral("search"))
            QTRY_VERIFY(controller->search()->loading());
        m_window->navigation()->replaceAll(QString::fromLatin1(Routes::dashboard));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY2(!controller, request);
        // The page's request ended with it.
        QVERIFY2(httpSettled(), request);
    }
    QCOMPARE(ControllerRegistry::instance().find<WorkspacesController>(), nullptr);
}

QTEST_MAIN(TestWorkspacesEndToEnd)
#include "tst_workspaces_e2e.moc"
