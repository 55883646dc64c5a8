/*
 * Shows one of three things in the same place: a loading skeleton, an empty placeholder or the
 * table of price lists. The refresh method picks one from the controller's state and deletes the
 * others, so at most one of the three widgets exists at a time and a null pointer means "not
 * shown". The table is kept while there are rows to show and is only given new ones. Its rows are
 * built on request from the controller's current list, and their cells call back into the
 * controller through a QPointer.
 */
#include "ui/views/operations/manage_workspace/WorkspacePriceListTable.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceTables.h"
#include "ui/views/operations/manage_workspace/WorkspacePanels.h"

#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;

namespace {

// Translation keys or plain headings in column order. The cells in priceListRow must be added in
// the same order and number.
const QStringList kHeadings{QStringLiteral("id"),           QStringLiteral("name"),
                            QStringLiteral("service_fees"), QStringLiteral("minimum_fees"),
                            QStringLiteral("active"),       QStringLiteral("view")};

// The controller comes in as a reference to a QPointer, but the lambdas capture it by value, so
// each cell holds its own QPointer and stays valid after this call returns.
TableRow priceListRow(const PriceListModelPtr &priceList,
                      const QPointer<ManageWorkspaceController> &controller) {
    TableRow row;
    // Read while the row is built, so a change in the busy state shows only after the next
    // refresh.
    const bool busy = controller && controller->isPriceListBusy(priceList);
    row.cells << TableCell::label(QStringLiteral("#") + priceList->id.value_or(QString()))
              << TableCell::label(priceList->name)
              << TableCell::label(WorkspacePanels::decimalText(priceList->serviceFeesPercent))
              << TableCell::label(WorkspacePanels::decimalText(priceList->minimumFees))
              << TableCell::toggle(
                     priceList->name, priceList->active == 1,
                     [controller, priceList](bool) {
                         if (controller)
                             startDetached(controller->updatePriceListActivation(priceList),
                                           QStringLiteral("Switching a price list"));
                     },
                     busy)
              << TableCell::button(
                     Translator::translate(QStringLiteral("view")),
                     [controller, priceList] {
                         if (controller)
                             controller->goToPriceListDetails(priceList);
                     },
                     ManageWorkspaceTables::viewIcon());
    return row;
}

} // namespace

WorkspacePriceListTable::WorkspacePriceListTable(ManageWorkspaceController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    // The stretch stays last in the column. Content is inserted at index 0, above it, and so sits
    // at the top of the tab.
    column->addStretch();
    refresh();
}

// Leaves the table alone, so that refresh can keep it. Deleting a widget also takes it out of the
// layout, and the pointers must be reset because refresh tests them to learn what is on show.
void WorkspacePriceListTable::clear() {
    delete m_skeleton;
    m_skeleton = nullptr;
    delete m_placeholder;
    m_placeholder = nullptr;
}

void WorkspacePriceListTable::refresh() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    auto *column = static_cast<QVBoxLayout *>(layout());
    const QPointer<ManageWorkspaceController> owner = controller;
    if (controller->priceListsLoading()) {
        // Further refreshes during the same load leave the running skeleton as it is.
        if (!m_skeleton) {
            clear();
            delete m_table;
            m_table = nullptr;
            m_skeleton = new ShimmerDataTableLoader(M::priceListsSkeletonColumns, M::priceListsSkeletonRows);
            m_skeleton->setAccessibleName(Translator::translate(QStringLiteral("loading_price_lists")));
            column->insertWidget(0, m_skeleton);
        }
        return;
    }
    const auto &priceLists = controller->priceLists();
    if (priceLists.isEmpty()) {
        clear();
        delete m_table;
        m_table = nullptr;
        auto *message = MyText::bodyMedium(emptyText);
        message->setAlignment(Qt::AlignCenter);
        m_placeholder = new EmptyTableWidget(
            [owner] {
                // The click may come long after this refresh, so the controller is looked up
                // again.
                if (auto *live = owner.data())
                    startDetached(live->getPriceLists(), QStringLiteral("Loading the price lists again"));
            },
            {message}, M::priceListsEmptySize);
        m_placeholder->setAccessibleName(Translator::translate(QStringLiteral("price_lists")));
        column->insertWidget(0, m_placeholder);
        // A widget created this late would otherwise come at the end of the tab order, after the
        // rest of the page.
        FocusOrder::placeInPageOrder(m_placeholder);
        return;
    }
    clear();
    // Created only when coming from the skeleton or the placeholder. Otherwise the existing table
    // is refilled below.
    if (!m_table) {
        m_table = ManageWorkspaceTables::pagedTable(kHeadings,
                                                    Translator::translate(QStringLiteral("price_lists")));
        column->insertWidget(0, m_table);
        FocusOrder::placeInPageOrder(m_table);
    }
    const int count = int(priceLists.size());
    // The builder reads the live list and not a copy, so it can be asked for a row that has since
    // gone: if the list shrinks from 12 to 9, index 10 gives an empty row instead of reading past
    // the end.
    m_table->setRows(count, count, [owner](int index) {
        auto *live = owner.data();
        if (!live || index >= live->priceLists().size())
            return TableRow{};
        return priceListRow(live->priceLists().at(index), owner);
    });
}
