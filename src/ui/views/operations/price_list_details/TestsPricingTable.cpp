/*
 * Shows the test prices of a price list as one of five views: a loader, the search results, the
 * paged table, a "no results" note or an empty note with a retry. The constructor builds the five
 * of them once, and updateArea then chooses which is visible from the controller's state. The
 * table holds no prices of its own to edit: searches, switches, edits and requests for more rows
 * go to the controller. The page calls updateArea when the controller reports a change, which
 * closes the circle.
 */
#include "ui/views/operations/price_list_details/TestsPricingTable.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/price_list_details/PriceListController.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/manage_workspace/WorkspacePanels.h"
#include "ui/views/operations/price_list_details/PriceListDetailsMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace M = PriceListDetailsMetrics;
using Controller = PriceListController;

namespace {

// The call names no page, so the controller is the one that knows which page comes next.
QCoro::Task<void> loadNextPage(QPointer<Controller> controller) {
    if (controller)
        co_await controller->getTestsPricingForSpecificPriceList();
}

// The widths go by position and must keep the order and number of columns(): eight here, eight
// there. Among the stretching columns the name asks for three times the share of the duration, and
// the instructions for twice.
QList<TableColumnWidth> columnWidths() {
    return {TableColumnWidth::fixedAt(M::kIdWidth),
            TableColumnWidth::stretching(3),
            TableColumnWidth::stretching(1),
            TableColumnWidth::stretching(1),
            TableColumnWidth::stretching(1),
            TableColumnWidth::stretching(2),
            TableColumnWidth::fixedAt(M::kSwitchWidth),
            TableColumnWidth::fixedAt(M::kEditWidth)};
}

// The retry may be an empty function, as it is for the "no results" note. The text serves both as
// the visible message and as the accessible name.
EmptyTableWidget *makeEmptyView(const QString &text, std::function<void()> retry) {
    auto *message = MyText::bodyMedium(text);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    auto *view = new EmptyTableWidget(std::move(retry), {message}, M::kEmptyHeight);
    view->setAccessibleName(text);
    return view;
}

} // namespace

TestsPricingTable::TestsPricingTable(PriceListController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("TestsPricingTable"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(M::kPanelGap);

    MyText::Overrides bold;
    bold.fontWeight = 700;
    column->addWidget(MyText::titleMedium(title, bold));

    const QPointer<Controller> owner = m_controller;
    // The controller is read directly here, so it must not be null. The answer is fixed for the
    // life of this widget, which the page creates anew with each full body.
    const bool hasList = !controller->priceListMissing();
    auto *bar = new QHBoxLayout;
    bar->setSpacing(M::kButtonGap);
    auto *plus = new QLabel(LineIcons::glyph(QStringLiteral("lni-plus")));
    plus->setFont(LineIcons::font(M::kButtonIconSize));
    plus->setStyleSheet(QStringLiteral("color: white;"));
    m_add = MyButton::rounded(
        plus,
        [owner] {
            if (owner)
                startDetached(owner->goToAddNewTestPricing(), QStringLiteral("Adding a test price"));
        },
        QMargins(12, 10, 12, 10));
    m_add->setObjectName(QStringLiteral("addTestPricingButton"));
    const QString addName =
        StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("add_test_pricing")));
    // The button shows only a plus glyph, so its meaning has to come from the name and the
    // tooltip.
    m_add->setAccessibleName(addName);
    m_add->setToolTip(addName);
    m_add->setEnabled(hasList);
    bar->addWidget(m_add);
    m_search = new MySearchField(searchHint);
    m_search->setFixedWidth(M::kSearchWidth);
    m_search->setAccessibleName(searchHint);
    m_search->setEnabled(hasList);
    // The field asks through this callback whenever it needs to know, so it sees the current
    // results; a controller that is gone counts as having none.
    m_search->setHasResults([owner] {
        auto *live = owner.data();
        return live && !live->searchedTests().isEmpty();
    });
    connect(m_search, &MySearchField::searchRequested, this, [owner](const QString &text) {
        if (owner)
            startDetached(owner->searchForTestInPriceList(text), QStringLiteral("Searching the test prices"));
    });
    bar->addWidget(m_search);
    bar->addStretch();
    column->addLayout(bar);

    m_loader = new ShimmerDataTableLoader(M::kLoaderColumns, M::kLoaderRows);
    m_loader->setFixedHeight(M::kLoaderHeight);
    m_loader->setAccessibleName(Translator::translate(QStringLiteral("loading")));
    column->addWidget(m_loader);

    // Search results get a plain table without paging, but with the same headings and widths as
    // the paged one, so the columns do not change when a search begins.
    PlainDataTable::Settings plain;
    plain.columns = columns();
    plain.columnWidths = columnWidths();
    plain.columnSpacing = M::kColumnSpacing;
    plain.accessibleName = title;
    m_searched = new PlainDataTable(plain);
    m_searchedCard = new MyCard(m_searched);
    column->addWidget(m_searchedCard);

    CustomPaginatedTable::Settings paged;
    paged.columns = columns();
    paged.columnWidths = columnWidths();
    paged.initialRowsPerPage = M::kRowsPerPage;
    paged.rowsPerPageOptions = {10, 15, 20};
    paged.columnSpacing = M::kColumnSpacing;
    paged.accessibleName = title;
    // The argument is ignored because the controller keeps its own place in the pages.
    paged.loadMore = [owner](int) { return loadNextPage(owner); };
    m_table = new CustomPaginatedTable(paged);
    m_tableCard = new MyCard(m_table);
    column->addWidget(m_tableCard);

    m_noResults = makeEmptyView(noResults, {});
    column->addWidget(m_noResults);
    // Retrying makes sense only for a list that has loaded. Otherwise an empty function is passed
    // in place of the action.
    m_empty = makeEmptyView(instructions, hasList ? std::function<void()>([owner] {
                                if (owner)
                                    startDetached(owner->getTestsPricingForSpecificPriceList(),
                                                  QStringLiteral("Loading the test prices"));
                            })
                                                  : std::function<void()>());
    column->addWidget(m_empty);
    column->addStretch();
    // This has to stay last, since updateArea uses the five views and the tables created above.
    updateArea();
}

// The order of these headings is shared with columnWidths and with the cells appended in rowOf. A
// column added or moved in one has to follow in the other two.
QStringList TestsPricingTable::columns() {
    const auto tr = [](const char *key) { return Translator::translate(QString::fromLatin1(key)); };
    return {tr("id"),
            tr("name"),
            tr("duration"),
            tr("fixed_fees"),
            tr("commission_Fees"),
            StringExtensions::capitalizeWords(tr("instructions")),
            tr("active"),
            tr("edit")};
}

// Visibility is asked relative to this widget, so the answer is right even while the page itself
// is not on screen. The order of the tests does not matter much, as updateArea shows one view at a
// time.
QString TestsPricingTable::shownState() const {
    if (m_loader->isVisibleTo(this))
        return QStringLiteral("loader");
    if (m_searchedCard->isVisibleTo(this))
        return QStringLiteral("searched");
    if (m_tableCard->isVisibleTo(this))
        return QStringLiteral("table");
    if (m_noResults->isVisibleTo(this))
        return QStringLiteral("noResults");
    return QStringLiteral("empty");
}

// Makes eight cells in the order of columns(): six labels, the switch and the edit button. The
// callbacks hold the row's pointer by value and a guarded controller, so they may outlive this
// call.
TableRow TestsPricingTable::rowOf(const TestPricingDataModelPtr &row) const {
    const QPointer<Controller> owner = m_controller;
    TableRow tableRow;
    tableRow.cells << TableCell::label(QStringLiteral("#") + row->id.testId) << TableCell::label(row->name)
                   << TableCell::label(QString::number(row->duration))
                   << TableCell::label(WorkspacePanels::decimalText(row->fixedFies))
                   << TableCell::label(WorkspacePanels::decimalText(row->commissionFies))
                   << TableCell::label(row->instructions.isEmpty() ? QStringLiteral("-----")
                                                                   : row->instructions);
    // The new position of the switch is not used: the controller gets the row alone and decides on
    // the change from it. The last argument tells the cell whether this row is being switched at
    // the moment.
    tableRow.cells << TableCell::toggle(
        Translator::translate(QStringLiteral("active")) + QStringLiteral(": ") + row->name, row->active == 1,
        [owner, row](bool) {
            if (owner)
                startDetached(owner->changeTestsPricingActivation(row),
                              QStringLiteral("Switching a test price"));
        },
        m_controller && m_controller->isSwitching(row));
    tableRow.cells << TableCell::button(
        Translator::translate(QStringLiteral("edit")) + QStringLiteral(": ") + row->name,
        [owner, row] {
            if (owner)
                startDetached(owner->goToEditTestPricing(row), QStringLiteral("Editing a test price"));
        },
        KitIcons::icon(KitIcons::Kind::edit, AdminTheme::primaryOnSurface()));
    return tableRow;
}

void TestsPricingTable::updateArea() {
    const auto *controller = m_controller.data();
    if (!controller)
        return;
    QString state;
    // A search takes precedence over the loaded list, and within it loading comes first, so the
    // results of an earlier search are not shown while a new one runs.
    if (controller->isSearching()) {
        if (controller->isLoadingTests())
            state = QStringLiteral("loader");
        else if (!controller->searchedTests().isEmpty())
            state = QStringLiteral("searched");
        else
            state = QStringLiteral("noResults");
    } else if (!controller->testsPricingList().isEmpty()) {
        // Loaded rows win over loading, so the table stays in view while a further page is
        // fetched. The loader appears only when there is nothing to show yet.
        state = QStringLiteral("table");
    } else if (controller->isLoadingTests()) {
        state = QStringLiteral("loader");
    } else {
        state = QStringLiteral("empty");
    }
    m_loader->setVisible(state == QStringLiteral("loader"));
    m_searchedCard->setVisible(state == QStringLiteral("searched"));
    m_tableCard->setVisible(state == QStringLiteral("table"));
    m_noResults->setVisible(state == QStringLiteral("noResults"));
    m_empty->setVisible(state == QStringLiteral("empty"));

    const auto rowBuilder = [this](const TestPricingDataModelPtr &row) { return rowOf(row); };
    if (state == QStringLiteral("searched"))
        m_searched->setItems<TestPricingDataModelPtr>(controller->searchedTests(), rowBuilder);
    // The paged table is fed even while it is hidden, so it is up to date when a search ends.
    const auto &tests = controller->testsPricingList();
    const int loaded = static_cast<int>(tests.size());
    // Fewer rows than last time means the list was loaded afresh, for example 10 after 40. The
    // comparison has to be made before m_shownLoaded is overwritten.
    const bool startedOver = loaded < m_shownLoaded;
    m_shownLoaded = loaded;
    // The total is never less than the rows at hand: 57 in all with 20 loaded gives 57, while a
    // total of 0 with 20 loaded gives 20.
    m_table->setItems<TestPricingDataModelPtr>(
        tests, static_cast<int>(std::max<qint64>(controller->totalElements(), loaded)), rowBuilder);
    // After a fresh start the page the user was on may lie beyond the loaded rows, so the table
    // returns to the first one. This follows setItems, so that the page is shown with the new
    // rows.
    if (startedOver && m_table->paging().currentPage > 0)
        startDetached(m_table->goToPage(0), QStringLiteral("Showing the first page"));
}
