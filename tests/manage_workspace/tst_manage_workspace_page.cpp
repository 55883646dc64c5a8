// The manage workspace page on screen against a scripted server: what its
// panels and tables show, the empty states with their texts, the orders
// table paging both ways, the floating menu, the picture panel, accessible
// names, the page closed while its requests run, and its screenshots.

#include "../account/PageLook.h"
#include "HttpSettled.h"
#include "ManageWorkspaceTestSupport.h"
#include "TabStops.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/navigation/PageEntry.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "ui/kit/dialogs/MyDateRangeDialog.h"
#include "ui/kit/dialogs/MyDateRangePicker.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/manage_workspace/ExportOrdersDataRangePicker.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMenu.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"
#include "ui/views/operations/manage_workspace/TrailClearOfMenu.h"
#include "ui/views/operations/manage_workspace/WorkspaceImageWidget.h"
#include "ui/views/operations/manage_workspace/WorkspaceMemberRow.h"
#include "ui/views/operations/manage_workspace/WorkspaceOrdersTable.h"
#include "ui/views/operations/manage_workspace/WorkspacePriceListTable.h"
#include "ui/views/operations/manage_workspace/WorkspaceTabCard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChartView>
#include <QCoroTask>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace manageworkspace;

namespace {

// Upper bound for each wait on the server. The waits return as soon as their condition holds, so
// only a failing run spends the whole five seconds.
constexpr int kWaitMs = 5000;
constexpr int kPageWidth = 1400;

// Reads the three loading flags and nothing else. An empty list counts as arrived too, which is
// why the empty-state test can wait on it as well.
bool listsArrived(const ManageWorkspaceController &controller) {
    return !controller.ordersLoading() && !controller.usersLoading() && !controller.priceListsLoading();
}

// The texts of every label inside the widget.
QStringList textsIn(const QWidget *widget) {
    QStringList texts;
    // findChildren searches the whole tree below the widget and also returns hidden labels. A text
    // found here proves that the label exists, not that it can be seen.
    for (const auto *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Takes the first cell of each row in the view's model. That model holds the table page on
// display, not everything loaded: with 12 orders loaded it gives 10 ids.
QStringList orderIdsShown(const CustomPaginatedTable *table) {
    QStringList ids;
    for (const auto &row : table->view()->rowsModel()->rows())
        ids << row.cells[0].text;
    return ids;
}

// The page shown offscreen at a desktop width, once its lists are in.
struct ShownPage {
    // The default argument hands the workspace over with the page, so the lists can load at once.
    // A null QVariant instead makes the page ask the server for the workspace first, as the
    // failed-start test does.
    explicit ShownPage(const QVariant &argument = QVariant::fromValue(wrapper()))
        : page(kWorkspaceId, argument) {
        // Has to be set before show(). The widget then gets its layout and counts as shown, but no
        // window appears on the desktop.
        page.setAttribute(Qt::WA_DontShowOnScreen);
        page.resize(kPageWidth, 1400);
        page.show();
        // Spins the event loop, without which no answer could arrive. Running out of time only
        // prints a warning; the test then goes on to its own checks.
        if (!QTest::qWaitFor([this] { return listsArrived(*page.controller()); }, kWaitMs))
            qWarning("the workspace page did not load its lists in time");
        // The flags may drop before the widgets have caught up, so events still queued are handled
        // before a test reads labels or rows.
        QCoreApplication::processEvents();
    }
    ManageWorkspaceScreen page;
};

} // namespace

class TestManageWorkspacePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void showsTheWorkspace();
    void chartReadsItsFiguresToAScreenReader();
    void chartFollowsTheLanguage();
    void emptyStates_data();
    void emptyStates();
    void ordersTablePagesBothWays();
    void menuEntries_data();
    void menuEntries();
    void viewOnAnOrderOpensItsAddress();
    void pictureClearedWithoutRequest();
    void failedUploadKeepsThePick();
    void retryAfterFailedStart();
    void everyControlHasAName();
    void tabFollowsThePage();
    void tablesArrivingInTheFrameFollowTheTabs();
    void tabsShowTheirViewToAScreenReader();
    void trailStaysClearOfTheMenuButton_data();
    void trailStaysClearOfTheMenuButton();
    void trailFollowsItsPagePlacedAnew();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
    void screenshots();
};

void TestManageWorkspacePage::initTestCase() {
    // Gives the tests one known look to start from. The screenshots test changes it and puts it
    // back at its end.
    pagelook::apply(pagelook::looks[0]);
}

void TestManageWorkspacePage::showsTheWorkspace() {
    // The environment is declared before the page, so it is destroyed after it. The page and its
    // controller never outlive the server they talk to. The other tests keep the same order.
    Environment env;
    ShownPage shown;
    auto &page = shown.page;
    QVERIFY(page.tabCard());
    const QStringList texts = textsIn(&page);
    QVERIFY(texts.contains(QStringLiteral("Users (2)")));
    QVERIFY(texts.contains(QStringLiteral("Branches (0)")));
    QVERIFY(texts.contains(QStringLiteral("Created Ar :")));
    QVERIFY(texts.contains(QStringLiteral("02 Jun 2024")));
    QVERIFY(texts.contains(QStringLiteral("Admin")));
    auto *orders = page.tabCard()->ordersTable()->table();
    QVERIFY(orders);
    // The table shows 10 rows a page while the paging state counts all orders it holds. With 12
    // loaded, the last two wait on the second table page.
    QCOMPARE(orders->view()->rowsModel()->rowCount(), 10);
    QCOMPARE(orders->paging().loaded, 12);
    // isVisibleTo asks whether the bar would be visible if the page were, so the answer does not
    // depend on the page having a real window.
    QVERIFY(!page.tabCard()->ordersTable()->progress()->isVisibleTo(&page));
    const auto &first = orders->view()->rowsModel()->rows().first();
    QCOMPARE(first.cells[0].text, QStringLiteral("#o0"));
    QCOMPARE(first.cells[1].text, QStringLiteral("Main"));
    QCOMPARE(first.cells[2].text, QStringLiteral("SUBMITTED"));
    QCOMPARE(first.cells[5].text, QStringLiteral("Patient o0"));

    // The price lists tab: its table, fees as decimals, switches as stored.
    page.tabCard()->tabs()[1]->click();
    // One click must move both the index kept by the controller and the stacked widget. Checking
    // only one of them would miss the two drifting apart.
    QCOMPARE(page.controller()->tabIndex(), 1);
    QCOMPARE(page.tabCard()->views()->currentIndex(), 1);
    auto *priceLists = page.tabCard()->priceListTable()->table();
    QVERIFY(priceLists);
    const auto &rows = priceLists->view()->rowsModel()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].cells[2].text, QStringLiteral("0.1"));
    // A whole fee keeps its decimal place: the text is 10.0, not 10.
    QCOMPARE(rows[0].cells[3].text, QStringLiteral("10.0"));
    QCOMPARE(rows[0].cells[4].on, true);
    QCOMPARE(rows[1].cells[4].on, false);
}

// A screen reader reaches the chart with Tab and reads both series, bar by
// bar, from its accessible interface.
void TestManageWorkspacePage::chartReadsItsFiguresToAScreenReader() {
    Environment env;
    ShownPage shown;
    auto &page = shown.page;
    auto *view = page.findChild<QChartView *>();
    QVERIFY(view);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Orders & Revenue"));
    QVERIFY(face->state().focusable);
    QVERIFY(view->focusPolicy() & Qt::TabFocus);
    const auto t = [](const char *key) { return Translator::translate(QString::fromLatin1(key)); };
    const QString expected =
        t("received") + ": " + t("total_orders") + " 30, " + t("submitted_orders") + " 5, " +
        t("pickup_orders") + " 4, " + t("processing_orders") + " 6, " + t("canceled_orders") + " 2, " +
        t("pending_orders") + " 4, " + t("finished_orders") + " 9; " + t("sent") + ": " + t("total_orders") +
        " 12, " + t("submitted_orders") + " 2, " + t("pickup_orders") + " 1, " + t("processing_orders") +
        " 3, " + t("canceled_orders") + " 0, " + t("pending_orders") + " 2, " + t("finished_orders") + " 4";
    QCOMPARE(face->text(QAccessible::Description), expected);
}

// A language switched while the page is shown names the chart's bars, on
// screen and to a screen reader, in the new language.
void TestManageWorkspacePage::chartFollowsTheLanguage() {
    Environment env;
    ShownPage shown;
    auto &page = shown.page;
    QVERIFY(page.findChild<QChartView *>());
    QVERIFY(QCoro::waitFor(Translator::changeLanguage(Language::getLanguageFromCode(QStringLiteral("ar")))));
    const auto forget = qScopeGuard([] { Translator::reset(); });
    const QString total = Translator::translate(QStringLiteral("total_orders"));
    QVERIFY(total != QStringLiteral("Total orders"));
    page.controller()->refresh();
    const auto namedInArabic = [&] {
        const auto views = page.findChildren<QChartView *>();
        if (views.size() != 1)
            return false;
        const auto axes = views.first()->chart()->axes(Qt::Horizontal);
        auto *categories = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
        return categories && categories->categories().value(0) == total &&
               views.first()->accessibleDescription().contains(total);
    };
    QTRY_VERIFY(namedInArabic());
}

// Tab goes down the side column (Add User, then the user rows), then to the
// chart and the tabs, before and after the users' section is built again;
// the sections filled once their answers came used to come after everything.
void TestManageWorkspacePage::tabFollowsThePage() {
    Environment env;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    ShownPage shown;
    auto &page = shown.page;
    column->addWidget(&page);
    // What the frame adds around the page: it must not come between.
    auto *frame = new QPushButton(QStringLiteral("Frame"));
    column->addWidget(frame);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(kPageWidth, 1500);
    window.show();
    page.show();
    const auto check = [&] {
        const auto stops = tabStops(&window);
        QWidget *addUser = nullptr;
        for (auto *stop : stops)
            if (stop->accessibleName() == QStringLiteral("Add User"))
                addUser = stop;
        QVERIFY(addUser);
        const auto rows = page.findChildren<WorkspaceMemberRow *>();
        QList<qsizetype> userRows;
        for (auto *row : rows)
            if (row->isVisibleTo(&window) && stops.indexOf(row) > stops.indexOf(addUser))
                userRows << stops.indexOf(row);
        QCOMPARE(userRows.size(), 2);
        std::sort(userRows.begin(), userRows.end());
        // Right after Add User: the users' list (it scrolls by keys), then
        // the first user's row...
        QWidget *list = stops.at(stops.indexOf(addUser) + 1);
        QVERIFY(list->isAncestorOf(stops.at(userRows.first())));
        QCOMPARE(userRows.first(), stops.indexOf(addUser) + 2);
        // ...and the rows come before the chart, the tabs and the frame.
        const auto tab = stops.indexOf(page.tabCard()->tabs().first());
        QVERIFY(tab > userRows.last());
        for (auto *chart : page.findChildren<QChartView *>())
            if (stops.contains(chart))
                QVERIFY(stops.indexOf(chart) > userRows.last());
        QVERIFY(stops.indexOf(frame) > tab);
    };
    check();
    if (QTest::currentTestFailed())
        return;
    page.controller()->refresh({ManageWorkspaceController::usersTag});
    // The new rows show on the next turn of the event loop.
    QTRY_VERIFY(!page.findChildren<WorkspaceMemberRow *>().isEmpty() &&
                std::ranges::count_if(page.findChildren<WorkspaceMemberRow *>(),
                                      [&](QWidget *row) { return row->isVisibleTo(&window); }) == 2);
    check();
}

// The tables come with their lists, after the page is already in the
// frame: Tab still reaches the shown one right after the tabs above it.
void TestManageWorkspacePage::tablesArrivingInTheFrameFollowTheTabs() {
    Environment env;
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto *column = new QVBoxLayout(&window);
    auto *page = new ManageWorkspaceScreen(kWorkspaceId, QVariant::fromValue(wrapper()));
    column->addWidget(page);
    auto *frame = new QPushButton(QStringLiteral("Frame"));
    column->addWidget(frame);
    window.resize(kPageWidth, 1500);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(listsArrived(*page->controller()), kWaitMs);
    for (int index : {0, 1}) {
        QTest::mouseClick(page->tabCard()->tabs()[index], Qt::LeftButton);
        QTRY_COMPARE(page->tabCard()->views()->currentIndex(), index);
        const CustomPaginatedTable *table =
            index == 0 ? page->tabCard()->ordersTable()->table() : page->tabCard()->priceListTable()->table();
        QVERIFY(table);
        // Shown on the next turn of the event loop, as a widget added to a
        // shown layout is.
        QTRY_VERIFY(table->view()->isVisibleTo(&window));
        const auto stops = tabStops(&window);
        const auto lastTab = stops.indexOf(page->tabCard()->tabs().last());
        QVERIFY(lastTab >= 0);
        QCOMPARE(stops.value(lastTab + 1), table->view());
        QVERIFY(stops.indexOf(frame) > lastTab + 1);
    }
}

void TestManageWorkspacePage::trailStaysClearOfTheMenuButton_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("scrolledToTheEnd");
    QTest::newRow("left to right, at the start") << Qt::LeftToRight << false;
    QTest::newRow("left to right, at the end") << Qt::LeftToRight << true;
    QTest::newRow("right to left, at the start") << Qt::RightToLeft << false;
    QTest::newRow("right to left, at the end") << Qt::RightToLeft << true;
}

// A page wider than its scrolling area: the header's trail ends before the
// button's room at the visible end, in both reading directions.
void TestManageWorkspacePage::trailStaysClearOfTheMenuButton() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, scrolledToTheEnd);
    constexpr int kRoom = 76;
    QScrollArea scroll;
    scroll.setAttribute(Qt::WA_DontShowOnScreen);
    scroll.setLayoutDirection(direction);
    scroll.setWidgetResizable(true);
    auto *page = new QWidget;
    page->setMinimumWidth(1600);
    auto *column = new QVBoxLayout(page);
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    new TrailClearOfMenu(header, row, kRoom);
    row->addWidget(new QLabel(QStringLiteral("Workspace")));
    row->addStretch();
    auto *trail = new QLabel(QStringLiteral("Workspaces / Manage Workspace"));
    row->addWidget(trail);
    column->addWidget(header);
    column->addStretch();
    scroll.setWidget(page);
    scroll.resize(1000, 400);
    scroll.show();
    auto *bar = scroll.horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(scrolledToTheEnd ? bar->maximum() : bar->minimum());
    const auto *viewport = scroll.viewport();
    const auto shown = [&] { return QRect(trail->mapTo(viewport, QPoint(0, 0)), trail->size()); };
    if (direction == Qt::RightToLeft)
        QTRY_VERIFY2(shown().left() >= kRoom, qPrintable(QString::number(shown().left())));
    else
        QTRY_VERIFY2(shown().right() < viewport->width() - kRoom,
                     qPrintable(QString::number(shown().right())));
}

// After a change of direction the scrolling area may place the page anew
// without any scroll bar moving (the frame's area does so when the language
// switches while the page is open): the trail follows the page, right to
// left here, from showing the page's end to showing its start.
void TestManageWorkspacePage::trailFollowsItsPagePlacedAnew() {
    constexpr int kRoom = 76;
    QScrollArea scroll;
    scroll.setAttribute(Qt::WA_DontShowOnScreen);
    scroll.setLayoutDirection(Qt::RightToLeft);
    scroll.setWidgetResizable(true);
    auto *page = new QWidget;
    page->setMinimumWidth(1600);
    auto *column = new QVBoxLayout(page);
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    new TrailClearOfMenu(header, row, kRoom);
    row->addWidget(new QLabel(QStringLiteral("Workspace")));
    row->addStretch();
    auto *trail = new QLabel(QStringLiteral("Workspaces / Manage Workspace"));
    row->addWidget(trail);
    column->addWidget(header);
    column->addStretch();
    scroll.setWidget(page);
    scroll.resize(1000, 400);
    scroll.show();
    auto *bar = scroll.horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    const auto *viewport = scroll.viewport();
    // Scrolled to the page's end (its left), then placed by hand at its start.
    bar->setValue(bar->maximum());
    QTRY_COMPARE(page->x(), 0);
    QCOMPARE(row->contentsMargins().left(), kRoom);
    page->move(viewport->width() - page->width(), page->y());
    // At once, before the area may place the page by its scroll bar again:
    // the row keeps the part of it beyond the viewport's left edge free too.
    QVERIFY2(row->contentsMargins().left() > kRoom,
             qPrintable(QString::number(row->contentsMargins().left())));
}

// A screen reader's Toggle on a tab shows its view, as a click does.
void TestManageWorkspacePage::tabsShowTheirViewToAScreenReader() {
    Environment env;
    ShownPage shown;
    auto &page = shown.page;
    for (int index : {1, 0}) {
        auto *tab = QAccessible::queryAccessibleInterface(page.tabCard()->tabs()[index]);
        QVERIFY(tab->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        tab->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(page.tabCard()->views()->currentIndex(), index);
        QCOMPARE(page.controller()->tabIndex(), index);
        QVERIFY(page.tabCard()->tabs()[index]->isChecked());
        QVERIFY(!page.tabCard()->tabs()[1 - index]->isChecked());
    }
}

void TestManageWorkspacePage::emptyStates_data() {
    QTest::addColumn<bool>("loading");
    QTest::newRow("nothing to list") << false;
    QTest::newRow("first answers still on their way") << true;
}

void TestManageWorkspacePage::emptyStates() {
    QFETCH(bool, loading);
    Environment env([loading](const Request &request) {
        Reply reply = Reply::json("[]");
        if (request.path() == "/api/responsibilities/all-users")
            reply.body = usersJson();
        reply.delayMs = loading ? 3000 : 0;
        return reply;
    });
    ManageWorkspaceScreen page(kWorkspaceId, QVariant::fromValue(wrapper()));
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(kPageWidth, 1400);
    page.show();
    if (!loading)
        QTRY_VERIFY_WITH_TIMEOUT(listsArrived(*page.controller()), kWaitMs);
    QCoreApplication::processEvents();
    auto *orders = page.tabCard()->ordersTable();
    QCOMPARE(orders->progress()->isVisibleTo(&page), loading);
    QVERIFY(orders->placeholder());
    QVERIFY(!orders->table());
    QVERIFY(textsIn(orders->placeholder()).contains(QStringLiteral("You didn't receive any orders yet")));
    QVERIFY(orders->placeholder()->retryButton());

    auto *priceLists = page.tabCard()->priceListTable();
    if (loading) {
        QVERIFY(priceLists->skeleton());
        QVERIFY(!priceLists->placeholder());
        // The answers come in the end and the marks go. (Left running, the
        // requests of a closed page went on retrying past the program's end,
        // which the leak checker reported now and then.)
        QTRY_VERIFY_WITH_TIMEOUT(listsArrived(*page.controller()), kWaitMs);
        QTRY_VERIFY(!orders->progress()->isVisibleTo(&page));
        QVERIFY(!priceLists->skeleton());
    } else {
        QVERIFY(!priceLists->skeleton());
        QVERIFY(priceLists->placeholder());
        QVERIFY(textsIn(priceLists->placeholder())
                    .contains(QStringLiteral(
                        "You didn't create any price lists yet.\n  Create one by clicking on ( + ) "
                        "button on the top right.\n  Then click create price list. ")));
        // Retry asks again.
        env.server.clearRequests();
        priceLists->placeholder()->retryButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(env.count("/api/price-list"), 1, kWaitMs);
    }
}

void TestManageWorkspacePage::ordersTablePagesBothWays() {
    Answers answers;
    // With 10 rows a table page, these sizes leave each new page short until more orders come.
    // Page two starts with rows 10 and 11 and is filled when the total reaches 22; page three
    // starts with 20 and 21 and is filled at 32.
    answers.firstPage = 12;
    answers.laterPages = 10;
    Environment env(answers);
    ShownPage shown;
    auto *table = shown.page.tabCard()->ordersTable()->table();
    QVERIFY(table);
    env.server.clearRequests();
    // Collects the ids of each page as it is shown, so that the end of the test can look for
    // repeated or skipped orders across pages.
    QStringList seen = orderIdsShown(table);
    // Forward to the second page: 2 orders left past its first row, so the
    // next server page comes.
    table->forwardButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(shown.page.controller()->orders().size(), 22, kWaitMs);
    // The controller's list and the table's count are waited for separately. Reading the ids
    // before the table has taken the new orders would give 2 rows for this page instead of 10.
    QTRY_COMPARE_WITH_TIMEOUT(table->paging().loaded, 22, kWaitMs);
    QCOMPARE(table->paging().currentPage, 1);
    seen += orderIdsShown(table);
    table->forwardButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(table->paging().loaded, 32, kWaitMs);
    seen += orderIdsShown(table);
    // Back to the first page and forward again: the rows are the same ones.
    table->backButton()->click();
    table->backButton()->click();
    QCOMPARE(table->paging().currentPage, 0);
    QCOMPARE(orderIdsShown(table).first(), QStringLiteral("#o0"));
    // A set drops duplicates, so equal sizes mean that no order was shown twice. Three full pages
    // make the 30 ids checked next.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), seen.size());
    QCOMPARE(seen.size(), 30);
    // Page 0 was fetched before the log was cleared. Stepping back adds no line here, since those
    // rows are still held by the table.
    QCOMPARE(env.requestLines(), (QStringList{"GET /api/orders?page=1", "GET /api/orders?page=2"}));
}

// The first column is the position in the menu's entry list, the second the path on top of the
// page stack after the click. Entry 0, the export, has only its name checked.
void TestManageWorkspacePage::menuEntries_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("opened");
    QTest::newRow("create price list") << 1 << "/operations/workspaces/manage_workspace/create_price_list";
    QTest::newRow("close only closes") << 2 << "/operations/workspaces/manage_workspace";
}

void TestManageWorkspacePage::menuEntries() {
    QFETCH(int, entry);
    QFETCH(QString, opened);
    Environment env;
    // Puts one entry on the stack, so that a depth of 1 means nothing was opened and 2 means one
    // page was. The shown page is built separately and is not that entry.
    env.navigator.open(QStringLiteral("/operations/workspaces/manage_workspace?workspaceId=w1"));
    ShownPage shown;
    auto *menu = shown.page.menu();
    // Changing a widget's parent hides it, so show() has to follow. From here on the page also
    // owns the menu and deletes it.
    menu->setParent(&shown.page);
    menu->show();
    menu->toggle();
    QVERIFY(menu->isOpen());
    const auto entries = menu->entries();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0]->accessibleName(), Translator::translate(QStringLiteral("export_orders")));
    env.server.clearRequests();
    entries[entry]->click();
    // Nothing waits between the click and these checks: the menu must close and the new page must
    // be on the stack before click() returns.
    QVERIFY(!menu->isOpen());
    QCOMPARE(env.navigator.current()->path(), opened);
    QCOMPARE(int(env.navigator.stack().size()), entry == 2 ? 1 : 2);
    QVERIFY(env.server.requests().isEmpty());
    // The form closes without a result; the page's wait for it ends.
    if (entry != 2) {
        env.navigator.pop();
        // Lets the event loop turn while the page and the environment still exist, so that code
        // waiting for the form's result resumes before they are torn down.
        QTest::qWait(50);
    }
}

void TestManageWorkspacePage::viewOnAnOrderOpensItsAddress() {
    Environment env;
    env.navigator.open(QStringLiteral("/operations/workspaces/manage_workspace?workspaceId=w1"));
    ShownPage shown;
    auto *table = shown.page.tabCard()->ordersTable()->table();
    const auto &row = table->view()->rowsModel()->rows()[3];
    // Calls the cell's handler directly, without a mouse event. Row 3 holds order o3; the address
    // must carry that bare id, not the "#o3" form used for display.
    row.cells[6].onPressed();
    PageEntry *opened = env.navigator.current();
    QCOMPARE(opened->path(), ManageWorkspaceController::orderViewPath);
    QCOMPARE(opened->queryParameter(QStringLiteral("orderId")), QStringLiteral("o3"));
    // No route answers it: the frame shows its not-found page.
    QVERIFY(!opened->found());
}

void TestManageWorkspacePage::pictureClearedWithoutRequest() {
    Environment env;
    ShownPage shown;
    auto *panel = shown.page.imagePanel();
    const QString picture = env.fixture.dir.filePath(QStringLiteral("logo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    // Queued before the press, because the dialog takes its answer from this queue instead of
    // asking anybody.
    env.dialogs->answers.enqueue(picture);
    env.server.clearRequests();
    // The panel has one button with two meanings. With nothing picked, a press opens the dialog;
    // with a picture picked, the next press uploads it. The accessible name changes along with it.
    QCoro::waitFor(panel->press());
    QVERIFY(panel->picked());
    QCOMPARE(env.dialogs->filters.last(), (QStringList{"jpg", "png", "jpeg"}));
    QCOMPARE(panel->editButton()->accessibleName(), Translator::translate(QStringLiteral("save_picture")));
    QVERIFY(panel->clearButton()->isVisibleTo(panel));
    panel->clearButton()->click();
    QVERIFY(!panel->picked());
    QVERIFY(!panel->pickedFile());
    QVERIFY(!panel->clearButton()->isVisibleTo(panel));
    QCOMPARE(panel->editButton()->accessibleName(), Translator::translate(QStringLiteral("change_picture")));
    // The log was cleared before the pick, so this covers both picking and clearing: neither
    // reaches the server.
    QVERIFY(env.server.requests().isEmpty());
}

void TestManageWorkspacePage::failedUploadKeepsThePick() {
    Environment env;
    ShownPage shown;
    auto *panel = shown.page.imagePanel();
    const QString picture = env.fixture.dir.filePath(QStringLiteral("logo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    env.dialogs->answers.enqueue(picture);
    QCoro::waitFor(panel->press());
    // Swapped in only after the first press, so the page has loaded normally and just the upload
    // meets the error.
    env.server.setScript([](const Request &) { return Reply::text("Storage is full", 500); });
    env.server.clearRequests();
    env.snackBars.clear();
    QCoro::waitFor(panel->press());
    // The upload is the only request. When it fails, the panel must stop there and not go on to
    // change the workspace.
    QCOMPARE(env.requestLines(), QStringList{"POST /storage/upload_file"});
    QVERIFY(!panel->uploading());
    QVERIFY(!panel->progress()->isVisibleTo(panel));
    // The pick survives the failure, so another press can send the same picture again without a
    // new dialog.
    QVERIFY(panel->picked());
    QVERIFY(panel->pickedFile());
    QCOMPARE(panel->editButton()->accessibleName(), Translator::translate(QStringLiteral("save_picture")));
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars[0].kind, SnackBarService::Kind::error);
    QCOMPARE(shown.page.controller()->workspace()->imageUrl, std::optional<QString>(QString()));
}

void TestManageWorkspacePage::retryAfterFailedStart() {
    Answers failing;
    failing.failStatus = 500;
    Environment env(failing);
    // Without an argument the page depends on the workspace request, so a failing server leaves it
    // with nothing to show and puts the controller into its error state.
    ManageWorkspaceScreen page(kWorkspaceId, QVariant());
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(page.controller()->requestState(),
                              ManageWorkspaceController::RequestState::error, kWaitMs);
    // The tab card is built only once a workspace is there, so its absence marks a failed start
    // and its arrival further down marks the recovery.
    QVERIFY(!page.tabCard());
    QAbstractButton *retry = nullptr;
    for (auto *button : page.findChildren<QAbstractButton *>()) {
        if (button->accessibleName() == QStringLiteral("RETRY"))
            retry = button;
    }
    QVERIFY(retry);
    // The server stays at the same address and only its answers change, so the retry goes through
    // the page and controller that failed.
    env.server.setScript(Answers{});
    env.server.clearRequests();
    retry->click();
    QTRY_VERIFY_WITH_TIMEOUT(page.tabCard(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(listsArrived(*page.controller()), kWaitMs);
    // Retry has to begin with the workspace again, before any list. The lists follow in the same
    // log, which is why only the first line is compared.
    QCOMPARE(env.requestLines().first(), QStringLiteral("GET /api/admin/workspaces/w1"));
}

void TestManageWorkspacePage::everyControlHasAName() {
    Environment env;
    ShownPage shown;
    QCOMPARE(pagelook::unnamedControls(shown.page), QStringList());
    // Asked again after the switch, so that the controls of the second tab are covered while it is
    // the current one.
    shown.page.tabCard()->tabs()[1]->click();
    QCOMPARE(pagelook::unnamedControls(shown.page), QStringList());
    QVERIFY(!shown.page.menu()->accessibleName().isEmpty());
}

void TestManageWorkspacePage::closedWhileRequestRuns_data() {
    QTest::addColumn<bool>("withWrapper");
    QTest::addColumn<QByteArray>("slowPath");
    QTest::addColumn<bool>("retrying");
    const QList<std::pair<const char *, QByteArray>> requests{{"workspace", "/api/admin/workspaces/w1"},
                                                              {"users", "/api/responsibilities/all-users"},
                                                              {"orders", "/api/orders"},
                                                              {"price lists", "/api/price-list"}};
    for (const auto &[name, path] : requests) {
        const bool withWrapper = path != "/api/admin/workspaces/w1";
        // The server keeps the answer (the request is on the wire), or drops
        // the connection (the request waits for its first retry).
        QTest::newRow(name) << withWrapper << path << false;
        QTest::newRow(QByteArray(name) + " waiting to retry") << withWrapper << path << true;
    }
}

// The page leaves while one of its requests runs: the request ends with the
// page, no retry goes out, and the server hears nothing more from it.
void TestManageWorkspacePage::closedWhileRequestRuns() {
    QFETCH(bool, withWrapper);
    QFETCH(QByteArray, slowPath);
    QFETCH(bool, retrying);
    Environment env([slowPath, retrying](const Request &request) {
        Reply reply = Answers{}(request);
        if (request.path() == slowPath)
            holdAnswer(reply, retrying);
        return reply;
    });
    auto page = std::make_unique<ManageWorkspaceScreen>(
        kWorkspaceId, withWrapper ? QVariant::fromValue(wrapper()) : QVariant());
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->show();
    if (retrying)
        QTRY_COMPARE_WITH_TIMEOUT(HttpActivity::retriesWaiting(), 1, kWaitMs);
    else
        QTRY_VERIFY_WITH_TIMEOUT(env.count(slowPath) == 1, kWaitMs);
    const qsizetype atServer = env.server.requests().size();
    page.reset();
    QVERIFY(!ControllerRegistry::instance().find<ManageWorkspaceController>());
    // Long before a stalled answer's time-out or the retry's delay.
    QVERIFY(httpSettled());
    QCOMPARE(env.server.requests().size(), atServer);
    QVERIFY(env.snackBars.isEmpty());
    // A start by address stops at the workspace request.
    if (!withWrapper)
        QCOMPARE(env.count("/api/admin/workspaces/w1"), int(atServer));
}

void TestManageWorkspacePage::screenshots() {
    for (const auto &look : pagelook::looks) {
        // Applied before the page is built, so the widgets are created under the look they are
        // pictured in. The inner blocks end one page and environment before the next begins.
        pagelook::apply(look);
        const QString name = QString::fromLatin1(look.name);
        {
            Answers answers;
            // More than the 10 rows of a table page, so the picture shows a table with a second
            // page.
            answers.firstPage = 14;
            Environment env(answers);
            ShownPage shown;
            QVERIFY(
                pagelook::save(pagelook::grab(shown.page, kPageWidth), "manage-workspace-orders-" + name));
            shown.page.tabCard()->tabs()[1]->click();
            QVERIFY(pagelook::save(pagelook::grab(shown.page, kPageWidth),
                                   "manage-workspace-price-lists-" + name));

            QWidget host;
            host.setAttribute(Qt::WA_DontShowOnScreen);
            host.resize(kPageWidth, 900);
            host.show();
            // The fixed date keeps the picture the same whatever day the test runs.
            auto dialog = ExportOrdersDataRangePicker::dialog(&host, QDate(2024, 6, 20));
            dialog->setAttribute(Qt::WA_DontShowOnScreen);
            dialog->show();
            auto *picker = MyDateRangeDialog::pickerOf(*dialog);
            // Two picks make the range: the first sets one end, 3 June, and the second the other,
            // 14 June.
            picker->pick(QDate(2024, 6, 3));
            picker->pick(QDate(2024, 6, 14));
            QCoreApplication::processEvents();
            QVERIFY(pagelook::save(dialog->grab().toImage(), "manage-workspace-export-" + name));
            dialog->close();
        }
        {
            Environment env([](const Request &request) {
                Reply reply = Reply::json("[]");
                if (request.path() == "/api/responsibilities/all-users")
                    reply.body = usersJson();
                return reply;
            });
            ShownPage shown;
            QVERIFY(pagelook::save(pagelook::grab(shown.page, kPageWidth),
                                   "manage-workspace-empty-orders-" + name));
            shown.page.tabCard()->tabs()[1]->click();
            QVERIFY(pagelook::save(pagelook::grab(shown.page, kPageWidth),
                                   "manage-workspace-empty-price-lists-" + name));
        }
    }
    // Leaves the process in the look that initTestCase had set.
    pagelook::apply(pagelook::looks[0]);
}

// Expands to a main() that creates the application and runs the class. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestManageWorkspacePage)
#include "tst_manage_workspace_page.moc"
