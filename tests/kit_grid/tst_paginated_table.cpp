// The paginated table driven through its real widgets: footer texts and
// arrows, when it asks its owner for more records, page size changes, the
// narrow form, the drawn cells' actions, what a screen reader gets, and the
// skeletons' animation.
#include "core/services/LocalStorage.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/kit/tables/ShimmerPageLoader.h"
#include "ui/kit/tables/ShimmerTicker.h"
#include "ui/kit/tables/TintedSvgPicture.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Lets a test hold a load-more call open.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Emitting this resumes a load suspended in Owner::load; until then the table stays in its
    // loading state.
    void opened();
};

// An owner of the table: its records, the server's total, and the load-more
// calls it received. A load appends the next batch unless told otherwise.
struct Owner {
    // The loaded records only. The total may be larger, which is how a test leaves the table
    // something to ask for.
    QStringList records;
    int total = 0;
    // How many records one load adds. At the default 0 a load is recorded but brings nothing, so
    // tests can count calls while the loaded set stays the same.
    int batch = 0;
    QList<int> loadCalls;
    // When null, a load runs to its end inside the call that started it. When set, the load waits
    // for the gate's signal.
    Gate *gate = nullptr;
    // Parent of the table, so it deletes the table with itself unless a test has deleted the table
    // earlier.
    QWidget window;
    // A page's section may be gone when its load ends.
    QPointer<CustomPaginatedTable> table;

    Owner(int loaded, int serverTotal, int rowsPerPage, QList<int> options = {10, 15, 20},
          int windowWidth = 1000)
        : total(serverTotal) {
        // Titles count from 1 while row indexes count from 0, so index 20 is "Record 21".
        for (int index = 0; index < loaded; ++index)
            records << QStringLiteral("Record %1").arg(index + 1);
        CustomPaginatedTable::Settings settings;
        settings.columns = {QStringLiteral("Name"), QStringLiteral("Active")};
        settings.initialRowsPerPage = rowsPerPage;
        settings.rowsPerPageOptions = options;
        // The callback keeps a pointer to this Owner, so the Owner must stay where it is and
        // outlive the calls.
        settings.loadMore = [this](int page) { return load(page); };
        table = new CustomPaginatedTable(settings, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(table);
        // The stretch takes the spare height of the 1200 pixel window, leaving the table the
        // height it asks for.
        layout->addStretch();
        rebuild();
        window.resize(windowWidth, 1200);
        window.show();
    }

    void rebuild() {
        // A load that ends after its table was deleted gets here with a null pointer and must stop
        // before touching it.
        if (!table)
            return;
        // Each row gets one cell although the table has two columns, so the table must cope with
        // rows shorter than its headings.
        table->setItems<QString>(records, total,
                                 [](const QString &record) { return TableRow{{TableCell::label(record)}}; });
    }

    // A QCoro task starts running at once, so the call is recorded before the caller continues,
    // even when a gate then holds the load. The page number is only recorded; what gets appended
    // depends on the batch alone.
    QCoro::Task<void> load(int page) {
        loadCalls << page;
        if (gate)
            co_await qCoro(gate, &Gate::opened);
        // Numbering continues from the current size, which grows with each pass: with 15 loaded
        // the first new title is "Record 16".
        for (int index = 0; index < batch; ++index)
            records << QStringLiteral("Record %1").arg(records.size() + 1);
        // Runs after the records are appended, so the table gets the longer list together with the
        // total.
        rebuild();
    }

    // The footer is split over two labels; joining them lets a test compare the whole line,
    // including the space between the parts.
    QString footer() const { return table->pageLabel()->text() + table->rangeLabel()->text(); }
    // This is a real click, so a disabled arrow ignores it. The tests that click past the last
    // page depend on that.
    void forward() { QTest::mouseClick(table->forwardButton(), Qt::LeftButton); }
    void back() { QTest::mouseClick(table->backButton(), Qt::LeftButton); }
    // Column 0 holds the name only while there is no select column, so this suits the tests that
    // do not offer selection.
    QString firstShown() const { return table->view()->model()->index(0, 0).data().toString(); }
    // Counts the rows of the shown page, not all loaded records.
    int shownRows() const { return table->view()->model()->rowCount(); }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table of
// rows for the slot of the same name. Each test builds its own widgets, so no state passes between
// them through this class.
class TestPaginatedTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void footerAfterMoves_data();
    void footerAfterMoves();
    void movingForwardNearTheEndLoadsMore();
    void everythingLoadedNeverLoadsMore();
    void raisingThePageSizeLoadsBeforeShowing();
    void loweringThePageSizeKeepsRecordsAndGoesToTheFirstPage();
    void narrowWindowWrapsTheFooterAndKeepsOnlyTheRowBoxes();
    void selectAllGivesTheSelectableRecordsOfThePage();
    void drawnCellsRunTheirActions();
    void rowsAreBuiltOnlyForTheShownPage();
    void closingDuringALoadIsQuiet();
    void screenReaderReadsTheTable();
    void latinTextKeepsItsOrderInARightToLeftTable();
    void emptyStateOffersRetryOnlyWhenGiven();
    void shimmerAnimatesOnlyWhileShown();
    void skeletonSizes();
    void pageChangedGivesTheFirstRowShown_data();
    void pageChangedGivesTheFirstRowShown();
    void withoutThePageSizeMenu();
    void columnWidthsByFactorAndFixed();
    void pageSizeIsRememberedPerTableAcrossRuns();
    void unusableRememberedPageSizeIsIgnored_data();
    void unusableRememberedPageSizeIsIgnored();
};

void TestPaginatedTable::footerAfterMoves_data() {
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("forwardMoves");
    QTest::addColumn<int>("backMoves");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<bool>("forwardEnabled");
    // With no records the range runs from page start plus one to page start plus rows shown, 0 + 1
    // and 0 + 0, hence "1 - 0". The page number stays 1 although there are 0 pages.
    QTest::newRow("nothing") << 0 << 0 << 0 << 0 << "Page 1 of 0 ( 1 - 0 of 0 )" << 0 << false << false;
    QTest::newRow("first of three") << 25 << 25 << 0 << 0 << "Page 1 of 3 ( 1 - 10 of 25 )" << 10 << false
                                    << true;
    // Two moves reach page index 2, which starts at record 21 and holds the 5 records left of 25.
    QTest::newRow("last of three") << 25 << 25 << 2 << 0 << "Page 3 of 3 ( 21 - 25 of 25 )" << 5 << true
                                   << false;
    // Only two of the four clicks can move; the other two land on a disabled arrow and must change
    // nothing.
    QTest::newRow("arrow stops at the end")
        << 25 << 25 << 4 << 0 << "Page 3 of 3 ( 21 - 25 of 25 )" << 5 << true << false;
    // Pages are counted from the server's total, 200 / 10 = 20, not from the 50 loaded. Three
    // moves forward and two back end on page index 1, records 11 to 20.
    QTest::newRow("forward and back")
        << 50 << 200 << 3 << 2 << "Page 2 of 20 ( 11 - 20 of 200 )" << 10 << true << true;
    // Landing here also asks for more records, but the batch is 0, so the footer and rows must
    // come out as if nothing had been loaded.
    QTest::newRow("fourth of twenty")
        << 50 << 200 << 3 << 0 << "Page 4 of 20 ( 31 - 40 of 200 )" << 10 << true << true;
    QTest::newRow("one page") << 7 << 7 << 0 << 0 << "Page 1 of 1 ( 1 - 7 of 7 )" << 7 << false << false;
}

void TestPaginatedTable::footerAfterMoves() {
    QFETCH(int, loaded);
    QFETCH(int, total);
    QFETCH(int, forwardMoves);
    QFETCH(int, backMoves);
    Owner owner(loaded, total, 10);
    for (int move = 0; move < forwardMoves; ++move)
        owner.forward();
    for (int move = 0; move < backMoves; ++move)
        owner.back();
    // QTEST compares the value with the data column of that name in the current row.
    QTEST(owner.footer(), "footer");
    QTEST(owner.shownRows(), "rows");
    QTEST(owner.table->backButton()->isEnabled(), "backEnabled");
    QTEST(owner.table->forwardButton()->isEnabled(), "forwardEnabled");
    // The table reserves one row height per shown record and one for the heading.
    QCOMPARE(owner.table->view()->height(), 60 * owner.shownRows() + 60);
}

void TestPaginatedTable::movingForwardNearTheEndLoadsMore() {
    // 50 records at 10 a page are page indexes 0 to 4, and the batch of 0 keeps it so for the
    // whole test.
    Owner owner(50, 200, 10);
    owner.forward();
    owner.forward();
    // Page indexes 1 and 2 are still far enough from the last loaded page, index 4, that nothing
    // is asked for.
    QVERIFY(owner.loadCalls.isEmpty());
    owner.forward(); // onto page index 3
    // The request comes on the next to last loaded page, one page before the records run out.
    QCOMPARE(owner.loadCalls, QList<int>{3});
    owner.back();
    owner.back();
    // Passing page indexes 2 and 1 on the way back adds no request.
    QCOMPARE(owner.loadCalls, QList<int>{3});
    QCOMPARE(owner.footer(), QStringLiteral("Page 2 of 20 ( 11 - 20 of 200 )"));

    // With 55 loaded, page indexes 4 and 5 ask.
    Owner uneven(55, 200, 10);
    // The loads bring nothing, so six clicks walk beyond the loaded records, while the total of
    // 200 keeps the forward arrow enabled.
    for (int move = 0; move < 6; ++move)
        uneven.forward();
    // The half-filled page index 5 counts as the last loaded one, so 4 and 5 are the two that ask.
    // Index 6, already past the records, does not ask again.
    QCOMPARE(uneven.loadCalls, (QList<int>{4, 5}));
    // Page 6 lies past the loaded records: no rows; the range still counts
    // the page's first record and the page start plus no rows.
    QCOMPARE(uneven.shownRows(), 0);
    // Page index 6 starts after 60 records: the first number is 60 + 1 and the last is 60 + 0
    // rows.
    QCOMPARE(uneven.footer(), QStringLiteral("Page 7 of 20 ( 61 - 60 of 200 )"));
}

void TestPaginatedTable::everythingLoadedNeverLoadsMore() {
    // Three pages in all, so both moves land on the last two loaded pages, where a table with more
    // to fetch would ask. Here the loaded count equals the total, which must suppress the request.
    Owner owner(25, 25, 10);
    owner.forward();
    owner.forward();
    QVERIFY(owner.loadCalls.isEmpty());
    QCOMPARE(owner.firstShown(), QStringLiteral("Record 21"));
}

void TestPaginatedTable::raisingThePageSizeLoadsBeforeShowing() {
    // 15 records fill a page of 10 but not one of 20, so choosing 20 has to fetch before the page
    // can be shown.
    Owner owner(15, 200, 10);
    Gate gate;
    owner.gate = &gate;
    owner.batch = 15;
    QList<int> told;
    // The callbacks go by position: load more, select all, page size changed and page changed. The
    // empty one leaves select all unset.
    owner.table->setCallbacks([&owner](int page) { return owner.load(page); }, {},
                              [&told](int size) { told << size; });

    auto *menu = owner.table->rowsPerPageMenu();
    menu->setCurrentIndex(menu->findData(20));
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it to stand in for that choice.
    emit menu->activated(menu->currentIndex());

    // The request names the page being shown, index 0, and goes out before the choice takes
    // effect.
    QCOMPARE(owner.loadCalls, QList<int>{0});
    QVERIFY(owner.table->isLoadingMore());
    // Size 20 or more on the last loaded page: the skeleton row shows.
    QVERIFY(owner.table->loadingRow()->isVisible());
    // The owner must not hear of the new size while the load is still open.
    QVERIFY(told.isEmpty());

    // The held load now appends its batch: 15 + 15 = 30 records, enough for a page of 20.
    emit gate.opened();
    // The table finishes its own part after the load ends, possibly in a later turn of the event
    // loop, so this polls instead of checking once.
    QTRY_VERIFY(!owner.table->isLoadingMore());
    QVERIFY(!owner.table->loadingRow()->isVisible());
    QCOMPARE(owner.shownRows(), 20);
    // The page count follows the new size, 200 / 20 = 10, while the total is untouched by the
    // load.
    QCOMPARE(owner.footer(), QStringLiteral("Page 1 of 10 ( 1 - 20 of 200 )"));
    QCOMPARE(told, QList<int>{20});
}

void TestPaginatedTable::loweringThePageSizeKeepsRecordsAndGoesToTheFirstPage() {
    Owner owner(60, 200, 20);
    owner.forward();
    QCOMPARE(owner.firstShown(), QStringLiteral("Record 21"));
    // Page index 1 is next to last of the loaded pages 0 to 2, the place where the table asks for
    // more. Clearing drops that call so that only the page size change is judged below.
    owner.loadCalls.clear();

    auto *menu = owner.table->rowsPerPageMenu();
    // Only the signal is sent and the menu's index is left alone, so the check of the menu's text
    // at the end shows that the table moves the menu itself.
    emit menu->activated(menu->findData(10));
    // 60 loaded records are more than enough for a page of 10, so nothing has to be fetched.
    QVERIFY(owner.loadCalls.isEmpty());
    QVERIFY(!owner.table->isLoadingMore());
    QCOMPARE(owner.records.size(), 60);
    QCOMPARE(owner.firstShown(), QStringLiteral("Record 1"));
    QCOMPARE(owner.footer(), QStringLiteral("Page 1 of 20 ( 1 - 10 of 200 )"));
    QCOMPARE(menu->currentText(), QStringLiteral("10"));
}

void TestPaginatedTable::narrowWindowWrapsTheFooterAndKeepsOnlyTheRowBoxes() {
    Owner owner(30, 30, 10, {10, 15, 20}, 1000);
    int selectAllCalls = 0;
    owner.table->setCallbacks([&owner](int page) { return owner.load(page); },
                              [&selectAllCalls](bool, const QList<int> &) { ++selectAllCalls; });
    QList<int> picked;
    // Replaces the plain rows with ones that have a select box. Each handler notes its own record
    // index, so the list shows which boxes were used and in what order.
    owner.table->setRows(30, 30, [&picked](int index) {
        TableRow row{{TableCell::label(QStringLiteral("Record %1").arg(index + 1))}};
        row.selected = false;
        row.onSelectChanged = [&picked, index](bool) { picked << index; };
        return row;
    });
    // Fetched once and used again after the resize, so the table must keep the same model when it
    // turns narrow.
    auto *model = owner.table->view()->model();
    // Two headings plus the select column, which comes first and shifts the others by one.
    QCOMPARE(model->columnCount(), 3);
    // A valid check state for heading 0 means the select-all box is there.
    QVERIFY(model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
    // Gives the height of a widget's centre in window coordinates, so widgets with different
    // parents can be compared to tell whether they share a line.
    const auto rowOf = [&owner](QWidget *widget) {
        return widget->mapTo(&owner.window, widget->rect().center()).y();
    };
    QVERIFY(std::abs(rowOf(owner.table->forwardButton()) - rowOf(owner.table->rowsPerPageMenu())) <= 2);

    owner.window.resize(500, 1200);
    // Lets the layout and resize events still waiting be handled before the positions are read.
    QTest::qWait(0);
    QVERIFY(owner.table->isNarrow());
    // More than 20 pixels lower means the arrows have wrapped onto a line below the menu, not
    // merely shifted by a rounding.
    QVERIFY(rowOf(owner.table->backButton()) > rowOf(owner.table->rowsPerPageMenu()) + 20);
    QCOMPARE(owner.table->view()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // No select-all box and no Ctrl+A, but each row keeps its box: the only
    // way left to select on a narrow window, by mouse, keyboard or a screen
    // reader's toggle action.
    auto *view = owner.table->view();
    QCOMPARE(model->columnCount(), 3);
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
    view->setFocus();
    // The view needs focus for this key. Ctrl+A must do nothing once the select-all box is gone,
    // or it would select records with no box to show it.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectAllCalls, 0);
    // Space acts on the current cell, so the select box of the second row is made current first.
    view->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(picked, QList<int>{1});
    auto *cells = QAccessible::queryAccessibleInterface(view)->tableInterface();
    auto *box = cells->cellAt(0, 0);
    QVERIFY(box && box->actionInterface());
    QVERIFY(!box->actionInterface()->actionNames().isEmpty());
    // The action is taken by position, not by name, so the test does not depend on which name the
    // box gives its toggle.
    box->actionInterface()->doAction(box->actionInterface()->actionNames().first());
    // The handler may run only after control returns to the event loop, so the check waits. The
    // order 1, 0 shows that each way reached its own row.
    QTRY_COMPARE(picked, (QList<int>{1, 0}));
}

void TestPaginatedTable::selectAllGivesTheSelectableRecordsOfThePage() {
    Owner owner(25, 25, 10);
    QList<int> given;
    // Empty until the callback runs, so a call with false can be told from no call at all.
    std::optional<bool> selected;
    owner.table->setCallbacks([&owner](int page) { return owner.load(page); },
                              [&](bool flag, const QList<int> &indexes) {
                                  selected = flag;
                                  given = indexes;
                              });
    // Record 22 may not be selected (an inactive workspace, say).
    owner.table->setRows(25, 25, [](int index) {
        TableRow row{{TableCell::label(QStringLiteral("Record %1").arg(index + 1))}};
        // The index counts from 0 over all records, not within the page; index 22 is the third row
        // of the last page.
        row.selectable = index != 22;
        return row;
    });
    // Two moves lead to page index 2, which holds record indexes 20 to 24.
    owner.forward();
    owner.forward();
    auto *header = owner.table->view()->horizontalHeader();
    // A header view takes its mouse events on its viewport, so the click goes there, 5 pixels
    // inside the select column and at half height.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(selected, std::optional<bool>(true));
    // The callback gets indexes into all records, limited to the shown page and without the one
    // that may not be selected.
    QCOMPARE(given, (QList<int>{20, 21, 23, 24}));
    // The box over the select column has a name for a screen reader.
    auto *cells = QAccessible::queryAccessibleInterface(owner.table->view())->tableInterface();
    QVERIFY(!cells->columnDescription(0).isEmpty());
}

void TestPaginatedTable::drawnCellsRunTheirActions() {
    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Active"), QStringLiteral("Action")};
    // Set explicitly because the click positions below depend on it: a cell's content is taken to
    // start half the spacing, 10 pixels, from the cell's left edge.
    settings.columnSpacing = 20;
    auto *table = new CustomPaginatedTable(settings, &window);
    std::optional<bool> toggledTo;
    int pressed = 0;
    table->setRows(1, 1, [&](int) {
        // The switch is drawn off and its handler receives the state being asked for, so one click
        // must report true.
        return TableRow{{TableCell::toggle(QStringLiteral("Active"), false, [&](bool on) { toggledTo = on; }),
                         TableCell::button(QStringLiteral("Edit"), [&] { ++pressed; })}};
    });
    window.resize(800, 400);
    // The window has no layout, so the table has to be sized by hand.
    table->resize(800, 400);
    window.show();
    auto *view = table->view();
    // The cells are drawn and have no widgets of their own, so a click is aimed at a point in the
    // viewport, worked out from the cell's rectangle.
    const auto clickAt = [view](int column, int offset) {
        const auto cell = view->visualRect(view->model()->index(0, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 10 + offset, cell.center().y()));
    };
    clickAt(0, 300); // beside the switch: nothing
    QVERIFY(!toggledTo);
    clickAt(0, 10);
    QCOMPARE(toggledTo, std::optional<bool>(true));
    clickAt(1, 10);
    // An exact count, which also catches a press and release that would each run the action.
    QCOMPARE(pressed, 1);

    // The keyboard reaches the same actions.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    // The count goes from 1 to 2, so the key ran the action exactly once, as the mouse did.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(pressed, 2);
}

void TestPaginatedTable::rowsAreBuiltOnlyForTheShownPage() {
    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    auto *table = new CustomPaginatedTable(settings, &window);
    QList<int> built;
    // Building a row is the costly part for a long list, so the builder records each index it is
    // asked for.
    table->setRows(100000, 100000, [&built](int index) {
        built << index;
        return TableRow{{TableCell::label(QString::number(index))}};
    });
    // One page of the default size, out of 100000 records.
    QCOMPARE(built.size(), 10);
    built.clear();
    table->goToPage(7);
    // Pages count from 0, so page 7 starts at 7 * 10 = 70. The exact list also shows that no row
    // is built twice and no neighbouring page in advance.
    QCOMPARE(built, (QList<int>{70, 71, 72, 73, 74, 75, 76, 77, 78, 79}));
}

void TestPaginatedTable::closingDuringALoadIsQuiet() {
    // Held by pointer so that the end of the Owner can be placed after the load has finished.
    auto owner = std::make_unique<Owner>(50, 200, 10);
    Gate gate;
    owner->gate = &gate;
    // The third move lands on page index 3, which starts a load, and the gate then keeps it open.
    for (int move = 0; move < 3; ++move)
        owner->forward();
    QCOMPARE(owner->loadCalls, QList<int>{3});
    QVERIFY(owner->table->isLoadingMore());
    // The page goes away while its load is in flight; the load then ends.
    delete owner->table;
    // The load resumes, finds no table in rebuild and returns; whatever the deleted table had
    // waiting on that load must end without touching it.
    emit gate.opened();
    // Gives anything queued by the resumed load its turn while the Owner still exists.
    QCoreApplication::processEvents();
    // Must come last, as the load runs as a member of the Owner and reads its records after the
    // gate opens.
    owner.reset();
}

void TestPaginatedTable::screenReaderReadsTheTable() {
    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Name"), QStringLiteral("Active")};
    settings.accessibleName = QStringLiteral("Workspaces");
    auto *table = new CustomPaginatedTable(settings, &window);
    table->setRows(2, 2, [](int index) {
        // Only the second row's switch is on, so the checks below can tell a real state from one
        // that is the same for every cell.
        return TableRow{{TableCell::label(QStringLiteral("Lab %1").arg(index)),
                         TableCell::toggle(QStringLiteral("Active"), index == 1, [](bool) {})}};
    });
    window.resize(800, 400);
    window.show();

    auto *accessible = QAccessible::queryAccessibleInterface(table->view());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Table);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Workspaces"));
    auto *cells = accessible->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 2);
    QCOMPARE(cells->columnDescription(1), QStringLiteral("Active"));
    // Cells are addressed by row, then column, with the heading not counted: row 1 is the second
    // record, "Lab 1".
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Lab 1"));
    const auto switchState = cells->cellAt(1, 1)->state();
    QVERIFY(switchState.checkable);
    QVERIFY(switchState.checked);
    QVERIFY(!cells->cellAt(0, 1)->state().checked);

    // Only the presence of a name is required, not its wording.
    for (auto *button : {table->backButton(), table->forwardButton()}) {
        auto *footer = QAccessible::queryAccessibleInterface(button);
        QVERIFY(!footer->text(QAccessible::Name).isEmpty());
    }
    QVERIFY(!table->rowsPerPageMenu()->accessibleName().isEmpty());
}

namespace {

// How much ink each column of the first cell's text holds (darkness summed
// down the column), from its first inked column to its last.
QList<int> inkProfile(Qt::LayoutDirection direction) {
    // The whole application turns, as it does for Arabic.
    QGuiApplication::setLayoutDirection(direction);
    // The direction belongs to the whole application, so it is put back on every way out, or the
    // later tests would run mirrored.
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Phone")};
    auto *table = new CustomPaginatedTable(settings, &window);
    table->setRows(1, 1, [](int) { return TableRow{{TableCell::label(QStringLiteral("+20 1023456700"))}}; });
    window.resize(600, 300);
    table->resize(600, 300);
    window.show();
    auto *view = table->view();
    // Grabs just the one cell, so the heading and the rest of the view add no ink.
    const QImage drawn = view->viewport()->grab(view->visualRect(view->model()->index(0, 0))).toImage();
    QList<int> profile;
    for (int x = 0; x < drawn.width(); ++x) {
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            ink += 255 - drawn.pixelColor(x, y).lightness();
        profile << ink;
    }
    // The background's own darkness is the same in every column.
    const int background = *std::min_element(profile.cbegin(), profile.cend());
    for (auto &ink : profile)
        ink -= background;
    // Columns whose summed darkness stays below this count as empty when trimming, so the faint
    // edge of a smoothed glyph does not shift the start.
    constexpr int faint = 40;
    // Trimming both ends removes the text's position in the cell, which is meant to differ between
    // the two directions, and leaves only its shape.
    while (!profile.isEmpty() && profile.first() < faint)
        profile.removeFirst();
    while (!profile.isEmpty() && profile.last() < faint)
        profile.removeLast();
    return profile;
}

} // namespace

// A phone number drawn in an Arabic table reads as it does in an English one:
// only its place in the cell changes, not the order of its parts.
void TestPaginatedTable::latinTextKeepsItsOrderInARightToLeftTable() {
    const QList<int> leftToRight = inkProfile(Qt::LeftToRight);
    const QList<int> rightToLeft = inkProfile(Qt::RightToLeft);
    // Guards against comparing two empty drawings, which would match, and ensures there is ink to
    // divide by below.
    QVERIFY(leftToRight.size() > 40);
    // The allowance covers an edge column that falls just under or over the trimming limit in one
    // of the drawings.
    QVERIFY2(qAbs(leftToRight.size() - rightToLeft.size()) <= 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(leftToRight.size()).arg(rightToLeft.size())));
    // The text may land a fraction of a pixel apart, which moves ink between
    // neighbouring columns: compare how the ink accumulates from the start
    // instead. "1023456700 20+" puts a fifth of it elsewhere.
    const auto accumulated = [](const QList<int> &profile) {
        QList<double> sums;
        double sum = 0;
        for (const int ink : profile)
            sums << (sum += ink);
        // Needs the finished sum, hence a second pass over the values.
        for (auto &value : sums)
            value /= sum;
        return sums;
    };
    const auto first = accumulated(leftToRight);
    const auto second = accumulated(rightToLeft);
    double farthest = 0;
    // The lengths may differ by up to 2, so only the columns both profiles have are compared.
    for (int x = 0; x < std::min(first.size(), second.size()); ++x)
        farthest = std::max(farthest, std::abs(first[x] - second[x]));
    // The limit leaves room for shifts of part of a pixel, yet lies well below the fifth of the
    // ink that a reordered number would move.
    QVERIFY2(farthest < 0.05, qPrintable(QString::number(farthest)));
}

void TestPaginatedTable::emptyStateOffersRetryOnlyWhenGiven() {
    int retries = 0;
    EmptyTableWidget withRetry([&retries] { ++retries; }, {new QLabel(QStringLiteral("No records"))}, 310);
    QCOMPARE(withRetry.height(), 310);
    QVERIFY(withRetry.retryButton());
    QCOMPARE(withRetry.retryButton()->text(), QStringLiteral("Retry?"));
    QTest::mouseClick(withRetry.retryButton(), Qt::LeftButton);
    QCOMPARE(retries, 1);

    EmptyTableWidget without;
    // With no retry function the button is not created at all, so a caller has to expect null
    // here.
    QVERIFY(!without.retryButton());

    // The empty-state picture ships with the assets and is drawn in the primary colour.
    QVERIFY(without.picture()->isLoaded());
    without.show();
    const QImage drawn = without.picture()->grab().toImage();
    const QColor primary = AdminTheme::primaryOnSurface();
    int tinted = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // rgb() leaves transparency out, so the alpha is checked separately. Blended pixels at
            // smoothed edges do not match exactly and are not counted, which is why the test asks
            // for a minimum only.
            tinted += pixel.alpha() > 0 && pixel.rgb() == primary.rgb();
        }
    QVERIFY2(tinted > 20, qPrintable(QString::number(tinted)));
}

namespace {

// Counts the events of one type that reach an object, without changing how the object behaves.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, QObject *watched)
        : m_type(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == m_type)
            ++count;
        // Returning false passes the event on; returning true would swallow the very paints and
        // timer events being observed.
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace

void TestPaginatedTable::shimmerAnimatesOnlyWhileShown() {
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *skeleton = new ShimmerDataTableLoader(6, 2);
    layout->addWidget(skeleton);
    layout->addStretch();
    page.resize(600, 400);
    page.show();
    // A window that is not yet exposed gets no paints, and its first full paint should be over
    // before the counters are installed.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(skeleton->isAnimating());

    // Frames repaint the skeleton, never the page behind it.
    EventCounter skeletonPaints(QEvent::Paint, skeleton);
    EventCounter pagePaints(QEvent::Paint, &page);
    // Waits for several frames, so the page's zero below is measured while the animation is really
    // running.
    QTRY_VERIFY(skeletonPaints.count >= 3);
    QCOMPARE(pagePaints.count, 0);

    skeleton->hide();
    QVERIFY(!skeleton->isAnimating());
    // The ticker is one shared instance, so it may stop only when no skeleton is left animating.
    // This skeleton is the only one here.
    QVERIFY(!ShimmerTicker::instance().isRunning());
    // Watching the timer events directly shows that the ticker is really idle, beyond what
    // isRunning reports.
    EventCounter ticks(QEvent::Timer, &ShimmerTicker::instance());
    QTest::qWait(150);
    QCOMPARE(ticks.count, 0);

    skeleton->show();
    QVERIFY(skeleton->isAnimating());
    // Deleted while shown and animating, so the skeleton must leave the ticker on its way out, not
    // only when hidden.
    delete skeleton;
    QVERIFY(!ShimmerTicker::instance().isRunning());
}

void TestPaginatedTable::skeletonSizes() {
    // 16 around a box of 74 + 68 per row.
    QCOMPARE(ShimmerDataTableLoader(6, 6).height(), 16 + 74 + 68 * 6 + 16);
    // With no rows only the heading box and the margins remain, 106 pixels, and the column count
    // plays no part in the height.
    QCOMPARE(ShimmerDataTableLoader(3, 0).height(), 16 + 74 + 16);
    // Cards of at most 265 x scale plus 20 apart: 1000 wide holds 4 at scale 1, 7 at 0.6.
    ShimmerGridViewLoader cards(10, 1.0);
    // Ten cards at 4 across need 3 rows of 245 with 2 gaps of 20, 775 in all.
    QCOMPARE(cards.heightForWidth(1000), 3 * 245 + 2 * 20);
    ShimmerGridViewLoader small(8, 0.6);
    // Eight cards take two rows. The card height shrinks with the scale to 147 but the gap stays
    // 20, giving 314.
    QCOMPARE(small.heightForWidth(1000), int(std::ceil(2 * 245 * 0.6 + 20)));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *loader = new ShimmerPageLoader;
    layout->addWidget(loader);
    window.resize(1300, 1000);
    window.show();
    // Lets the layouts inside the loader settle before the sizes are read.
    QCoreApplication::processEvents();
    const auto skeletons = loader->findChildren<ShimmerEffect *>();
    QCOMPARE(skeletons.size(), 2);
    // lg: a quarter and three quarters of the width less the 12 each side.
    QCOMPARE(skeletons[0]->width(), (1300 - 24) * 3 / 12 - 24);
    QCOMPARE(skeletons[1]->width(), (1300 - 24) * 9 / 12 - 24);
    // 5% + 20% + 25% + 30% of the window height, with 10 + 20 + 20 between.
    QCOMPARE(skeletons[0]->height(), 50 + 200 + 250 + 300 + 50);
}

// Moves as characters: 'f' forward, 'b' back, a digit a page size chosen
// from the menu (1 for 10, 2 for 20).
void TestPaginatedTable::pageChangedGivesTheFirstRowShown_data() {
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QList<int>>("firstRows");
    QTest::newRow("forward") << 40 << 40 << "fff" << QList<int>{10, 20, 30};
    // Twelve records make two pages, so going back reports the first row of page index 0.
    QTest::newRow("back reports too") << 12 << 12 << "fb" << QList<int>{10, 0};
    // Only the first of three clicks moves, so there must be one report, not one per click.
    QTest::newRow("no move past the end") << 12 << 12 << "fff" << QList<int>{10};
    QTest::newRow("no move before the start") << 12 << 12 << "b" << QList<int>{};
    // The new size leads from row 20 back to row 0, and that return is reported like any other
    // move.
    QTest::newRow("page size change returns to the start") << 40 << 40 << "ff2" << QList<int>{10, 20, 0};
    // The first row shown is 0 before and after, so there is nothing to report.
    QTest::newRow("page size change on the first page") << 40 << 40 << "2" << QList<int>{};
}

void TestPaginatedTable::pageChangedGivesTheFirstRowShown() {
    QFETCH(int, loaded);
    QFETCH(int, total);
    QFETCH(QString, moves);
    Owner owner(loaded, total, 10);
    QList<int> reported;
    // The page callback comes fourth, after empty places for select all and page size. It receives
    // a row index, not a page number.
    owner.table->setCallbacks([&owner](int page) { return owner.load(page); }, {}, {},
                              [&reported](int firstRow) { reported << firstRow; });
    for (const QChar move : moves) {
        if (move == QLatin1Char('f')) {
            owner.forward();
        } else if (move == QLatin1Char('b')) {
            owner.back();
        } else {
            auto *menu = owner.table->rowsPerPageMenu();
            // The digit 2 becomes 20, which findData turns into the menu's index. The size must be
            // one of the Owner's options, or the index would be -1.
            emit menu->activated(menu->findData(move.digitValue() * 10));
        }
    }
    QTEST(reported, "firstRows");
}

void TestPaginatedTable::withoutThePageSizeMenu() {
    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Id"), QStringLiteral("Branch")};
    settings.showRowsPerPageMenu = false;
    auto *table = new CustomPaginatedTable(settings, &window);
    table->setRows(25, 25, [](int index) { return TableRow{{TableCell::label(QString::number(index))}}; });
    window.resize(900, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The menu still exists and can be asked for; it is only hidden, while the rest of the footer
    // stays.
    QVERIFY(!table->rowsPerPageMenu()->isVisible());
    QVERIFY(table->pageLabel()->isVisible());
    QVERIFY(table->forwardButton()->isVisible());
    QCOMPARE(table->pageLabel()->text() + table->rangeLabel()->text(),
             QStringLiteral("Page 1 of 3 ( 1 - 10 of 25 )"));
    // A screen reader is told the menu is not there.
    QVERIFY(QAccessible::queryAccessibleInterface(table->rowsPerPageMenu())->state().invisible);
}

void TestPaginatedTable::columnWidthsByFactorAndFixed() {
    QWidget window;
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Phone")};
    settings.columnWidths = {TableColumnWidth::fixedAt(60), TableColumnWidth::stretching(2),
                             TableColumnWidth::stretching(1)};
    settings.columnSpacing = 30;
    auto *table = new CustomPaginatedTable(settings, &window);
    auto *layout = new QVBoxLayout(&window);
    // Without margins the table is exactly as wide as the window, which the sums below rely on.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    table->setRows(3, 3, [](int index) {
        return TableRow{
            {TableCell::label(QString::number(index)), TableCell::label("Lab"), TableCell::label("1")}};
    });
    window.resize(1090, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *header = table->view()->horizontalHeader();
    // A fixed column's section is its width plus the spacing: 60 + 30.
    QCOMPARE(header->sectionSize(0), 90);
    // The fixed column leaves 1090 - 90 = 1000, and two thirds of that, rounded down, are 666.
    QCOMPARE(header->sectionSize(1), 666);
    // The last column takes what is left, 334, so the pixel lost in rounding does not leave a gap.
    QCOMPARE(header->sectionSize(2), 1090 - 90 - 666);

    // Narrow, the stretching columns take the narrow width and the table
    // scrolls sideways; the fixed one keeps its width.
    window.resize(500, 600);
    QTest::qWait(0);
    QCOMPARE(header->sectionSize(0), 90);
    // Factors no longer count here: the columns with 2 and 1 both get the narrow width plus the
    // spacing.
    QCOMPARE(header->sectionSize(1), 160 + 30);
    QCOMPARE(header->sectionSize(2), 160 + 30);
}

namespace {

// A preferences store in the native format under a folder of the test's own,
// opened as the application opens it at start-up.
struct PreferencesScope {
    // Deleted after the destructor's body has run, so the store is dropped before its folder goes.
    QTemporaryDir folder;

    PreferencesScope() {
        // A QSettings built without arguments takes its location from these names, so they have to
        // be set before open().
        QCoreApplication::setOrganizationName(QStringLiteral("txp-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_paginated_table"));
        // Affects only QSettings objects created later, so it must come before open(). It keeps
        // the test away from the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        open();
    }
    ~PreferencesScope() { LocalStorage::reset(); }

    // Opening the store is a coroutine; waiting here lets the tests use the store right after the
    // call.
    void open() { QCoro::waitFor(LocalStorage::init(std::make_shared<QSettings>())); }
    // A new run: the store is written out, forgotten and opened again.
    void restart() {
        // Writes pending changes out first, so the store opened next reads them from storage and
        // not from memory.
        LocalStorage::preferences()->sync();
        LocalStorage::reset();
        open();
    }
};

// The parent owns the returned table. All 200 records are loaded, enough for the largest page size
// used here, so a change of size never waits for a load.
CustomPaginatedTable *pagedTable(QWidget *parent, const QString &key, int initial, QList<int> options) {
    CustomPaginatedTable::Settings settings;
    settings.columns = {QStringLiteral("Name")};
    settings.initialRowsPerPage = initial;
    settings.rowsPerPageOptions = std::move(options);
    // The name under which the chosen page size is stored; tables with different names must not
    // affect each other.
    settings.pageSizeKey = key;
    auto *table = new CustomPaginatedTable(settings, parent);
    table->setRows(200, 200, [](int index) { return TableRow{{TableCell::label(QString::number(index))}}; });
    return table;
}

} // namespace

void TestPaginatedTable::pageSizeIsRememberedPerTableAcrossRuns() {
    // Opened before any table is built, since a table with a name looks up its remembered size.
    PreferencesScope preferences;
    const QList<int> workspaceSizes{10, 15, 20, 30, 50, 100};
    {
        QWidget window;
        auto *workspaces = pagedTable(&window, QStringLiteral("workspaces"), 50, workspaceSizes);
        auto *tests = pagedTable(&window, QStringLiteral("master_tests"), 10, {10, 15, 20});
        QCOMPARE(workspaces->paging().rowsPerPage, 50);
        auto *menu = workspaces->rowsPerPageMenu();
        // Choosing a size is what stores it; the initial 50 was never chosen by anyone.
        emit menu->activated(menu->findData(20));
        QCOMPARE(workspaces->paging().rowsPerPage, 20);
        // The other table's name keeps it at its own size although both use the same store.
        QCOMPARE(tests->paging().rowsPerPage, 10);
    }
    preferences.restart();
    {
        QWidget window;
        auto *workspaces = pagedTable(&window, QStringLiteral("workspaces"), 50, workspaceSizes);
        auto *tests = pagedTable(&window, QStringLiteral("master_tests"), 10, {10, 15, 20});
        // Without a name the table keeps no memory of its own.
        auto *unnamed = pagedTable(&window, QString(), 50, workspaceSizes);
        // The remembered 20 wins over the initial 50 passed in again, and the menu and the rows
        // have to agree with it.
        QCOMPARE(workspaces->paging().rowsPerPage, 20);
        QCOMPARE(workspaces->rowsPerPageMenu()->currentText(), QStringLiteral("20"));
        QCOMPARE(workspaces->view()->model()->rowCount(), 20);
        QCOMPARE(tests->paging().rowsPerPage, 10);
        QCOMPARE(unnamed->paging().rowsPerPage, 50);
    }
}

void TestPaginatedTable::unusableRememberedPageSizeIsIgnored_data() {
    QTest::addColumn<QVariant>("stored");
    // A proper number but not among the offered sizes, so the menu could not show it.
    QTest::newRow("not a choice") << QVariant(7);
    QTest::newRow("not a number") << QVariant(QStringLiteral("twenty"));
    QTest::newRow("empty") << QVariant(QString());
    // As a page size, zero would leave pages without rows.
    QTest::newRow("zero") << QVariant(0);
}

void TestPaginatedTable::unusableRememberedPageSizeIsIgnored() {
    QFETCH(QVariant, stored);
    PreferencesScope preferences;
    // Written straight into the store, under the prefix followed by the table's name, because the
    // menu could never produce such values.
    LocalStorage::preferences()->setValue(QStringLiteral("table_rows_per_page/workspaces"), stored);
    // Reopening makes the value come back from storage, where a number may return as text, as it
    // does in a real run.
    preferences.restart();
    QWidget window;
    auto *table = pagedTable(&window, QStringLiteral("workspaces"), 50, {10, 15, 20, 30, 50, 100});
    // Each unusable value must lead back to the initial size, with the rows built to match.
    QCOMPARE(table->paging().rowsPerPage, 50);
    QCOMPARE(table->view()->model()->rowCount(), 50);
}

// Creates the QApplication that widgets need and runs the tests. The moc file is included below
// because classes with Q_OBJECT are declared in this source file itself.
QTEST_MAIN(TestPaginatedTable)
#include "tst_paginated_table.moc"
