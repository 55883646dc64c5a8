// The master tests pages driven offscreen against a scripted server: the
// paged list with its switches, the search replacing the table, the result
// table with a further column (as the price lists reuse it), the create
// form, pages closed mid-request, accessible names and screenshots.

#include "HttpSettled.h"
#include "MasterTestsTestSupport.h"
#include "TabStops.h"

#include "../account/PageLook.h"

#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/master_tests/CreateMasterTestController.h"
#include "core/controllers/master_tests/MasterTestController.h"
#include "core/controllers/master_tests/SearchMasterTestsController.h"
#include "core/navigation/Routes.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/TableCellDelegate.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/master_tests/CreateMasterTestPage.h"
#include "ui/views/master_tests/MasterTestsListPage.h"
#include "ui/views/master_tests/SearchTestsField.h"
#include "ui/views/master_tests/SearchedTestsTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace mastertests;

namespace {

// Runs the list page and the create page as a user would, with the server replaced by a handler
// object in memory. A test gives a Catalogue to an Environment, shows a page without a real
// window, sends clicks and keys, and waits with the QTRY macros until a controller or widget
// reaches the expected state. Requests recorded by the Environment's server and its snack bars
// then show what the page sent and reported. The Environment is declared before the pages, so
// stack pages are destroyed while it still exists. Tests that alter the handler midway pass it
// with std::ref.
constexpr int kWidth = 1280;

// Pages from a catalogue of 2,500; searches find "CBC" tests unless the text
// is "none"; changes and creations are accepted unless refused is set.
struct Catalogue {
    // 0 accepts changes. Another value becomes the HTTP status of replies outside the two read
    // paths, so 500 refuses a PUT while the list still loads.
    int refusedStatus = 0;
    // Applies to reads and writes alike, so a test that wants a slow write sets it after its pages
    // have loaded.
    int delayMs = 0;
    // Reads lose their connection (and wait for their retry).
    bool dropReads = false;

    // Chooses the answer by path alone; the request method matters only for dropReads. The members
    // are read anew for each request, so a value changed between two requests applies from the
    // second one on.
    Reply operator()(const Request &request) const {
        Reply reply;
        if (request.path() == "/api/analysis/all") {
            // Server pages count from 0 and hold 20 tests: page=1 starts at test 20, which the
            // list shows as "#t20". A missing or unreadable number becomes 0, the first page.
            const int page = queryValue(request, QStringLiteral("page")).toInt();
            reply = Reply::json(pageJson(page * 20, 20, 2500));
        } else if (request.path() == "/api/analysis/search") {
            // Just the exact text "none" finds nothing; another query gets the same two tests,
            // whatever was typed.
            const bool none = queryValue(request, QStringLiteral("query")) == QStringLiteral("none");
            reply = Reply::json(
                none ? "[]" : "[" + testJson("c1", "CBC", 1) + "," + testJson("c2", "CBC (Urgent)", 0) + "]");
        } else if (refusedStatus) {
            reply = Reply::json(R"({"message":"Refused by the server"})", refusedStatus);
        } else {
            reply = Reply::json(R"({"id":"x"})");
        }
        reply.delayMs = delayMs;
        // Applied once the reply is built, and to GET alone: a PUT or POST is still answered while
        // dropReads is set.
        if (dropReads && request.method == "GET")
            holdAnswer(reply, true);
        return reply;
    }
};

// Handling one event often posts another, such as a layout request after new rows, so the queue is
// worked through three times. This does not wait for timers or delayed answers; tests use QTRY or
// waitFor for those.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

void showPage(QWidget &page) {
    // Has to be set before show(). The page then gets its layout and counts as visible, so
    // isVisible() checks work, but no window appears on the screen.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(kWidth, 1000);
    page.show();
    settle();
}

// Clicks the switch drawn in a cell of the view.
void clickCell(DataTableView *view, int row, int column) {
    // The delegate paints the switch or button itself, so there is no child widget to click. The
    // same kind of style option that painting uses is rebuilt here, and the delegate is asked
    // where the control lies in it.
    const QModelIndex index = view->model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    // visualRect() answers in viewport coordinates, which is why the click below goes to the
    // viewport and not to the view.
    option.rect = view->visualRect(index);
    const QRect hit = view->delegate()->hitRect(option, index);
    // A cell whose delegate reports no control area is clicked in its middle.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      hit.isEmpty() ? option.rect.center() : hit.center());
}

// Rows count within the shown table page, so row 0 is test 20 once the third page is open. Checks
// fetch the cell again instead of keeping the pointer across a change of the rows.
const TableCell *cellAt(DataTableView *view, int row, int column) {
    return view->rowsModel()->cell(view->model()->index(row, column));
}

} // namespace

class TestMasterTestsPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class. The look and the login flag are global, so a test that
    // changes the look has to put looks[0] back itself, as the scope guards below do.
    void initTestCase() {
        pagelook::apply(pagelook::looks[0]);
        isLoggedIn = true;
    }
    // Runs after each test function and each data row, when the pages on the stack are already
    // gone. Controllers left in the shared registry would otherwise be found by the next case.
    void cleanup() { ControllerRegistry::instance().clear(); }

    void listPagesAndSwitches_data();
    void listPagesAndSwitches();
    void tableFitsInTheFrame();
    void searchReplacesTheTable();
    void searchedTableStates_data();
    void searchedTableStates();
    void createPageChecksAndKeepsText();
    void saveButtonKeepsItsPlaceInTheTabOrder();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void textsFollowTheLanguage();
    void everyControlIsNamed();
    void snapshots_data();
    void snapshots();
};

void TestMasterTestsPages::listPagesAndSwitches_data() {
    QTest::addColumn<int>("refusedStatus");
    // The switch state once the server has answered. The switch starts on and the click turns it
    // off, so an accepted change ends as false and a refused one returns to true.
    QTest::addColumn<bool>("onAfter");
    QTest::newRow("accepted") << 0 << false;
    QTest::newRow("refused puts it back") << 500 << true;
}

void TestMasterTestsPages::listPagesAndSwitches() {
    QFETCH(int, refusedStatus);
    QFETCH(bool, onAfter);
    Catalogue catalogue;
    // Passed by reference: the status and delay set further down must reach the handler that the
    // server calls, and a copy would keep the first values.
    Environment env(std::ref(catalogue));
    MasterTestsListPage page;
    showPage(page);
    CustomPaginatedTable *table = page.table();
    QTRY_COMPARE(page.controller()->tests().size(), 20);
    QVERIFY(!page.progress()->isVisible());
    // The total comes from the server and not from what is loaded: 2500 tests at 10 rows a page
    // make 250 pages, though 20 tests have arrived.
    QCOMPARE(table->pageLabel()->text(), QStringLiteral("Page 1 of 250"));
    QCOMPARE(table->view()->model()->rowCount(), 10);
    QCOMPARE(cellAt(table->view(), 0, 0)->text, QStringLiteral("#t0"));
    QCOMPARE(cellAt(table->view(), 0, 2)->text, QStringLiteral("5.0"));

    // Paging forward reaches the end of what is loaded and asks for more.
    QCoro::waitFor(table->goToPage(1));
    // Table pages count from 0. With 10 rows each, page 1 ends at test 19, the last one of the
    // first batch, and page 2 starts at test 20, which needs the second batch.
    QCoro::waitFor(table->goToPage(2));
    QTRY_COMPARE(page.controller()->tests().size(), 40);
    QCOMPARE(cellAt(table->view(), 0, 0)->text, QStringLiteral("#t20"));
    // The request counts from 0 as well, so the second batch is page 1.
    QCOMPARE(queryValue(env.server.requests().constLast(), QStringLiteral("page")), QStringLiteral("1"));

    // The switch of the first row on this page: changed at once, then as the
    // server decides.
    catalogue.refusedStatus = refusedStatus;
    // Leaves time to see the busy state before the answer. Set after loading, so the reads above
    // are not slowed.
    catalogue.delayMs = 100;
    QVERIFY(cellAt(table->view(), 0, 5)->on);
    clickCell(table->view(), 0, 5);
    // Checked straight after the click, without handling further events: the switch must turn off
    // and become busy before the server has answered.
    QVERIFY(!cellAt(table->view(), 0, 5)->on);
    QVERIFY(cellAt(table->view(), 0, 5)->busy);
    // Busy ends when the answer has been handled; only then does the switch state tell whether the
    // change was kept or undone.
    QTRY_VERIFY(!cellAt(table->view(), 0, 5)->busy);
    QCOMPARE(cellAt(table->view(), 0, 5)->on, onAfter);
    // The PUT is still the latest request, so the list was not read again after the change.
    QCOMPARE(env.server.requests().constLast().method, QByteArray("PUT"));
    QCOMPARE(env.snackBars.constLast().kind,
             refusedStatus ? SnackBarService::Kind::error : SnackBarService::Kind::success);
    // Still on the same page of the table.
    QCOMPARE(table->paging().currentPage, 2);

    // Create opens its page.
    QTest::mouseClick(page.createButton(), Qt::LeftButton);
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::addMasterTest));
}

void TestMasterTestsPages::tableFitsInTheFrame() {
    // In the frame's two-way scrolling area, as the window shows it: the
    // footer stays under the last row.
    Environment env(Catalogue{});
    // Opened in a window already on screen, as the page stack does.
    QStackedWidget window;
    // The window is shown and settled before the page exists, so the page gets its first layout
    // inside a visible window of fixed size.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1400, 900);
    window.show();
    settle();
    auto *page = new MasterTestsListPage;
    auto *frame =
        MyLayout::twoDScrollStyle(page, &MasterTestsListPage::refreshList, MasterTestsListPage::pageSizes);
    // The stacked widget takes ownership of the frame, which is why it is created with new and not
    // deleted here.
    window.addWidget(frame);
    window.setCurrentWidget(frame);
    QTRY_COMPARE(page->controller()->tests().size(), 20);
    // Arriving rows change the height of the table, so the layout has to run again before
    // positions are measured.
    settle();
    CustomPaginatedTable *table = page->table();
    // Both positions are mapped into the table's coordinates so that they can be compared. A view
    // starting at 60 and 500 high ends at 560, and a page label starting at 560 passes: touching
    // is allowed, overlapping is not.
    const int lastRowBottom = table->view()->mapTo(table, QPoint(0, table->view()->height())).y();
    const int footerTop = table->pageLabel()->mapTo(table, QPoint(0, 0)).y();
    QVERIFY2(footerTop >= lastRowBottom,
             qPrintable(QStringLiteral("%1 < %2").arg(footerTop).arg(lastRowBottom)));
    // The scrolling area must not squeeze the table below the height its own layout asks for.
    QVERIFY(table->height() >= table->minimumSizeHint().height());
    QVERIFY(pagelook::save(window.grab().toImage(), QStringLiteral("master-tests-in-frame")));
}

void TestMasterTestsPages::searchReplacesTheTable() {
    Environment env(Catalogue{});
    MasterTestsListPage page;
    showPage(page);
    QTRY_COMPARE(page.controller()->tests().size(), 20);
    MySearchField *field = page.searchField()->field();
    QTest::keyClicks(field, QStringLiteral("cbc"));
    // One search after the typing stops.
    QTRY_VERIFY(page.searchedTable()->table());
    // Three keys were typed but one search was sent, so keys pressed in quick succession share one
    // request.
    QCOMPARE(env.requestLines().filter(QStringLiteral("/api/analysis/search")).size(), 1);
    QVERIFY(page.searchedTable()->isVisible());
    QVERIFY(!page.table()->isVisible());
    // Taken after the wait above, because table() is null until there are results to show.
    DataTableView *view = page.searchedTable()->table()->view();
    QCOMPARE(view->model()->rowCount(), 2);
    // Results show the state in this column as a text mark, where the paged list has a switch:
    // "CBC", made with 1, gets the tick and "CBC (Urgent)", made with 0, the barred sign.
    QCOMPARE(cellAt(view, 0, 5)->text, QStringLiteral("✅"));
    QCOMPARE(cellAt(view, 1, 5)->text, QStringLiteral("🚫"));
    // With results on screen the field waits longer.
    QTest::keyClick(field, Qt::Key_X);
    // Read straight after the key, while its search is still pending. The field is cleared below
    // long before the 1500 ms have passed.
    QCOMPARE(field->pendingDelay(), 1500);

    // Clearing returns to the paged table where it was.
    field->clearSearch();
    // A few event passes are enough here, with no timed wait: the paged table comes back from what
    // is already loaded.
    settle();
    QVERIFY(!page.controller()->isSearching());
    QVERIFY(page.table()->isVisible());
    QVERIFY(!page.searchedTable()->isVisible());
    // The results are emptied as well as hidden.
    QVERIFY(page.searchField()->controller()->searchedTests().isEmpty());
}

void TestMasterTestsPages::searchedTableStates_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("delayMs");
    // Names the state the results widget must be in: "table", "empty" or "loading".
    QTest::addColumn<QString>("shown");
    QTest::newRow("results with a further column") << "cbc" << 0 << "table";
    QTest::newRow("nothing found") << "none" << 0 << "empty";
    // Two seconds keep the answer away while the loading state is examined. The test then waits
    // for it, so this row takes that long.
    QTest::newRow("answer on its way") << "cbc" << 2000 << "loading";
}

void TestMasterTestsPages::searchedTableStates() {
    QFETCH(QString, query);
    QFETCH(int, delayMs);
    QFETCH(QString, shown);
    Catalogue catalogue;
    catalogue.delayMs = delayMs;
    Environment env(std::ref(catalogue));
    // Used here for its controller, so its callback does nothing. It is declared before the
    // results widget, which works with that controller and has to be destroyed first.
    SearchTestsField field([](const QString &) {}, 250);
    // The further columns come as titles plus a function that returns the matching cells for one
    // test, here one title and one cell.
    SearchedTestsTable::FurtherColumns pick;
    pick.titles = {QStringLiteral("Pick")};
    // The buttons keep a reference to this list, so it is declared before the results widget that
    // holds them.
    QStringList picked;
    pick.cells = [&picked](const MasterTestModel &test) {
        // The id is copied into the action because the test is only a reference for the length of
        // this call, while the button is pressed later.
        return QList<TableCell>{TableCell::button(QStringLiteral("Pick ") + test.name,
                                                  [&picked, id = test.id] { picked << id; })};
    };
    SearchedTestsTable results(field.controller(), pick);
    showPage(results);
    // Started but not awaited, so that the widget can be seen while the answer is still on its
    // way.
    auto running = field.controller()->searchForTests(query);
    settle();
    if (shown == "loading") {
        QVERIFY(qobject_cast<ShimmerDataTableLoader *>(results.shownState()));
        QCOMPARE(results.shownState()->height(), 300);
        // Lets the answer arrive, so that no request is left to the server's teardown.
        QCoro::waitFor(std::move(running));
        return;
    }
    QCoro::waitFor(std::move(running));
    settle();
    if (shown == "empty") {
        QVERIFY(qobject_cast<EmptyTableWidget *>(results.shownState()));
        QVERIFY(results.findChild<MyText *>());
        QCOMPARE(results.findChild<MyText *>()->text(), QStringLiteral("No tests with this name were found"));
        return;
    }
    DataTableView *view = results.table()->view();
    // Six columns of the table's own, 0 to 5, and the further one at index 6.
    QCOMPARE(view->model()->columnCount(), 7);
    QCOMPARE(view->model()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Pick"));
    QCOMPARE(cellAt(view, 1, 6)->text, QStringLiteral("Pick CBC (Urgent)"));
    // The page is 1280 wide, so the table must stretch across it and not shrink to its contents.
    QVERIFY(results.table()->width() >= 1200);
    clickCell(view, 1, 6);
    // Row 1 is "CBC (Urgent)", so its button must hand over the id "c2" and not the first row's.
    QCOMPARE(picked, QStringList{QStringLiteral("c2")});
}

// After a save the form builds its Save button again: Tab still goes from
// Cancel to Save, not past the rest of the window first.
void TestMasterTestsPages::saveButtonKeepsItsPlaceInTheTabOrder() {
    Environment env(Catalogue{});
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Owned by the window through its layout, as is the frame button below, so both go away with
    // it.
    auto *page = new CreateMasterTestPage;
    column->addWidget(page);
    // What the frame adds around the page.
    auto *frame = new QPushButton(QStringLiteral("Frame"));
    column->addWidget(frame);
    showPage(window);
    // Asks the page for its Save button at each call, since a pointer kept from before the save
    // would refer to the old button. Save must be the very next stop after Cancel, and the frame's
    // button must come later.
    const auto saveFollowsCancel = [&] {
        const auto stops = tabStops(&window);
        return stops.indexOf(page->saveButton()) == stops.indexOf(page->cancelButton()) + 1 &&
               stops.indexOf(frame) > stops.indexOf(page->saveButton());
    };
    QVERIFY(saveFollowsCancel());
    QTest::keyClicks(page->nameField()->lineEdit(), QStringLiteral("CBC"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // The button is gone as soon as the click returns; the wait below ends when the save is over
    // and a new one stands in its place.
    QVERIFY(!page->saveButton());
    QTRY_VERIFY(page->saveButton());
    QVERIFY(saveFollowsCancel());
}

void TestMasterTestsPages::createPageChecksAndKeepsText() {
    Environment env(Catalogue{});
    CreateMasterTestPage page;
    showPage(page);
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    settle();
    // Nothing is sent while the name is missing.
    QVERIFY(env.server.requests().isEmpty());
    // Looks through the labels inside the field and needs one that is both visible and has the
    // right text, so a message that exists but is hidden does not count.
    bool messageShown = false;
    for (auto *label : page.nameField()->findChildren<QLabel *>())
        messageShown |= label->isVisible() && label->text() == QStringLiteral("Master Test Name is required");
    QVERIFY(messageShown);

    QTest::keyClicks(page.nameField()->lineEdit(), QStringLiteral("CBC"));
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    QVERIFY(!page.saveButton()); // a progress mark while saving
    QTRY_VERIFY(page.saveButton());
    // The whole list is compared, which also shows that the first click, without a name, sent
    // nothing later on.
    QCOMPARE(env.requestLines(), QStringList{QStringLiteral("POST /api/analysis")});
    QCOMPARE(env.snackBars.constLast().text, QStringLiteral("CBC is added successfully"));
    QCOMPARE(page.nameField()->lineEdit()->text(), QStringLiteral("CBC"));

    // Enter saves too.
    QTest::keyClick(page.nameField()->lineEdit(), Qt::Key_Return);
    // The name kept from the first save satisfies the check, so Enter sends a second request
    // without further typing.
    QTRY_COMPARE(env.server.requests().size(), 2);
}

void TestMasterTestsPages::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("which");
    // Lets reads lose their connection, so the page is closed between two attempts. There is no
    // such row for "create", since its request is a POST and dropReads touches GET alone.
    QTest::addColumn<bool>("retrying");
    QTest::newRow("list loading") << "list" << false;
    QTest::newRow("list searching") << "search" << false;
    QTest::newRow("create saving") << "create" << false;
    QTest::newRow("list loading, waiting to retry") << "list" << true;
    QTest::newRow("list searching, waiting to retry") << "search" << true;
}

void TestMasterTestsPages::closedWhileRequestRuns() {
    QFETCH(QString, which);
    QFETCH(bool, retrying);
    Catalogue catalogue;
    Environment env(std::ref(catalogue));
    // Holds either kind of page and becomes null by itself when the page is deleted.
    QPointer<QWidget> page;
    if (which == "create") {
        // Set before the save is clicked, so that the page is closed while its answer is still
        // being held back.
        catalogue.delayMs = 300;
        auto *create = new CreateMasterTestPage;
        page = create;
        showPage(*create);
        QTest::keyClicks(create->nameField()->lineEdit(), QStringLiteral("CBC"));
        QTest::mouseClick(create->saveButton(), Qt::LeftButton);
    } else {
        // The list asks for its first page by itself, so for "list" the delay must be in place
        // before it opens. For "search" that first load has to succeed quickly, and the delay and
        // the lost connection begin just before typing.
        catalogue.delayMs = which == "list" ? 300 : 0;
        catalogue.dropReads = retrying && which == "list";
        auto *list = new MasterTestsListPage;
        page = list;
        showPage(*list);
        if (which == "search") {
            QTRY_COMPARE(list->controller()->tests().size(), 20);
            catalogue.delayMs = 300;
            catalogue.dropReads = retrying;
            QTest::keyClicks(list->searchField()->field(), QStringLiteral("cbc"));
        }
    }
    // The request has reached the server; its answer is on its way.
    QTRY_VERIFY(!env.server.requests().isEmpty() &&
                (which != "search" || env.server.requests().constLast().path() == "/api/analysis/search"));
    // Waits until the client is between two attempts; closing earlier would test a running request
    // instead of a waiting one.
    if (retrying)
        QTRY_VERIFY(HttpActivity::retriesWaiting() > 0);
    // Messages shown before the closing are dropped, so the last check sees those that come after
    // it.
    env.snackBars.clear();
    const qsizetype atServer = env.server.requests().size();
    delete page.data();
    // Objects released with deleteLater() are not freed by plain processEvents() calls outside an
    // event loop, so their deletion is delivered here. Without it the registry could still hold
    // controllers about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ControllerRegistry::instance().size(), std::size_t(0));
    // The page's requests end with it: the server hears nothing more.
    QVERIFY(httpSettled());
    // Compared after HTTP activity has settled: a retry that outlived the page would have raised
    // the count by then.
    QCOMPARE(env.server.requests().size(), atServer);
    QVERIFY(env.snackBars.isEmpty());
}

void TestMasterTestsPages::textsFollowTheLanguage() {
    Environment env(Catalogue{});
    MasterTestsListPage list;
    showPage(list);
    QTRY_COMPARE(list.controller()->tests().size(), 20);
    QTest::keyClicks(list.searchField()->field(), QStringLiteral("cbc"));
    QTRY_VERIFY(list.searchedTable()->table());
    CreateMasterTestPage create;
    showPage(create);
    QTest::keyClicks(create.nameField()->lineEdit(), QStringLiteral("CBC"));

    // Set up before the language changes, so a check that fails and leaves the function early
    // still puts the first look back for later tests.
    const auto restore = qScopeGuard([] { pagelook::apply(pagelook::looks[0]); });
    QVERIFY(
        QCoro::waitFor(ThemeCustomizer::changeLanguage(Language::getLanguageFromCode(QStringLiteral("fr")))));
    // The new language is loaded and awaited first; then the open pages are told, and settle()
    // lets them update.
    ThemeCustomizer::notify();
    settle();
    const auto shown = [](const QWidget &page) {
        QStringList texts;
        for (const MyText *text : page.findChildren<MyText *>()) {
            // Visible relative to the page: texts in parts that are hidden, such as the paged
            // table behind the search results, are left out.
            if (text->isVisibleTo(&page))
                texts << text->text();
        }
        return texts;
    };
    QVERIFY(shown(list).contains(Translator::translate(QStringLiteral("masterTests"))));
    QCOMPARE(list.exportButton()->accessibleName(), Translator::translate(QStringLiteral("export_excel")));
    // This table is hidden behind the search results at the moment, and its headers must change
    // language all the same.
    QCOMPARE(list.table()->view()->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             Translator::translate(QStringLiteral("lowestPrice")));
    // The search box speaks the new language and keeps what was typed.
    QCOMPARE(list.searchField()->field()->hint(), Translator::translate(QStringLiteral("search_tests_hint")));
    QCOMPARE(list.searchField()->field()->text(), QStringLiteral("cbc"));
    QVERIFY(shown(create).contains(Translator::translate(QStringLiteral("general"))));
    QCOMPARE(create.nameField()->lineEdit()->text(), QStringLiteral("CBC"));
    // Proves that the language really changed. Had the text stayed "General", the comparisons
    // above would pass without showing anything.
    QVERIFY(Translator::translate(QStringLiteral("general")) != QStringLiteral("General"));
}

void TestMasterTestsPages::everyControlIsNamed() {
    Environment env(Catalogue{});
    MasterTestsListPage list;
    showPage(list);
    QTRY_COMPARE(list.controller()->tests().size(), 20);
    // Compared with an empty list rather than by count, so a failure prints what was found.
    QCOMPARE(pagelook::unnamedControls(list), QStringList());
    CreateMasterTestPage create;
    showPage(create);
    QCOMPARE(pagelook::unnamedControls(create), QStringList());
    QCOMPARE(create.nameField()->lineEdit()->accessibleName(), QStringLiteral("Master Test Name"));
}

void TestMasterTestsPages::snapshots_data() {
    QTest::addColumn<int>("look");
    // The rows carry an index into the looks, and the look's name becomes both the row name and
    // the end of the picture's file name.
    for (int i = 0; i < 3; ++i)
        QTest::newRow(pagelook::looks[i].name) << i;
}

void TestMasterTestsPages::snapshots() {
    QFETCH(int, look);
    pagelook::apply(pagelook::looks[look]);
    const auto restore = qScopeGuard([] { pagelook::apply(pagelook::looks[0]); });
    const QString name = QString::fromLatin1(pagelook::looks[look].name);
    Environment env(Catalogue{});
    {
        // In a block of its own, so the list page is gone before the create page opens.
        MasterTestsListPage list;
        showPage(list);
        // The picture must show rows and not the loading state.
        QTRY_COMPARE(list.controller()->tests().size(), 20);
        QVERIFY(pagelook::save(pagelook::grab(list, kWidth), QStringLiteral("master-tests-list-") + name));
        QTest::keyClicks(list.searchField()->field(), QStringLiteral("cbc"));
        QTRY_VERIFY(list.searchedTable()->table());
        QVERIFY(pagelook::save(pagelook::grab(list, kWidth), QStringLiteral("master-tests-search-") + name));
    }
    CreateMasterTestPage create;
    showPage(create);
    // Saving without a name puts the "required" message into the picture and sends no request.
    QTest::mouseClick(create.saveButton(), Qt::LeftButton);
    QVERIFY(pagelook::save(pagelook::grab(create, kWidth), QStringLiteral("master-tests-create-") + name));
}

QTEST_MAIN(TestMasterTestsPages)
#include "tst_master_tests_pages.moc"
