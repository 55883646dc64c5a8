/*
 * Shows the controller's orders in a paged table, or a message with a way to load them again when
 * there are none, below a progress bar. refresh() is the one place that reads the controller's
 * state and switches between the two, so it has to be called after that state changes. Table and
 * placeholder are never kept side by side: making one deletes the other. Their callbacks hold the
 * controller through guarded pointers and do nothing once it is gone.
 */
#include "ui/views/operations/manage_workspace/WorkspaceOrdersTable.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/services/Translator.h"
#include "core/utils/Utils.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceTables.h"

#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;

namespace {

// In the same order as the cells in orderRow: the seven keys and seven cells match by position
// alone, so a column has to be added or moved in both.
const QStringList kHeadings{QStringLiteral("id"),        QStringLiteral("branch"),
                            QStringLiteral("status"),    QStringLiteral("created_by"),
                            QStringLiteral("create_at"), QStringLiteral("patient"),
                            QStringLiteral("view")};

TableRow orderRow(const TarvexOrderModel &order, const QPointer<ManageWorkspaceController> &controller) {
    TableRow row;
    // An id of 12 is shown as #12, and an order without a sender branch gets an empty cell so that
    // the later columns stay in place.
    row.cells << TableCell::label(QStringLiteral("#") + order.id)
              << TableCell::label(order.senderBranch ? order.senderBranch->name : QString())
              << TableCell::label(order.orderStatus.name()) << TableCell::label(order.createdBy)
              << TableCell::twoLines(Utils::getDateStringFromDateTime(order.createdAt),
                                     Utils::getTimeStringFromDateTime(order.createdAt))
              << TableCell::label(order.patientName)
              << TableCell::button(
                     Translator::translate(QStringLiteral("view")),
                     [controller, order] {
                         // The button holds its own copy of the order, so it still opens the right
                         // one after the controller's list has changed.
                         if (controller)
                             controller->goToOrderView(order);
                     },
                     ManageWorkspaceTables::viewIcon());
    return row;
}

} // namespace

WorkspaceOrdersTable::WorkspaceOrdersTable(ManageWorkspaceController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_column(new QVBoxLayout(this))
    , m_progress(new MyLinearProgress) {
    m_column->setContentsMargins({});
    m_column->setSpacing(0);
    m_progress->setAccessibleName(Translator::translate(QStringLiteral("loading_orders")));
    m_column->addWidget(m_progress);
    // The stretch stays last and holds the content at the top. Table and placeholder are inserted
    // at index 1, between the progress bar and this stretch.
    m_column->addStretch();
    refresh();
}

void WorkspaceOrdersTable::refresh() {
    // Without a controller the widget keeps showing what it had.
    auto *controller = m_controller.data();
    if (!controller)
        return;
    const auto &orders = controller->orders();
    // Set before the branch below, so the bar can appear above the placeholder during a first load
    // as well as above a filled table.
    m_progress->setVisible(controller->ordersLoading());
    if (orders.isEmpty()) {
        delete m_table;
        m_table = nullptr;
        // Repeated refreshes of an empty list keep the same placeholder and do not disturb the
        // focus on it.
        if (!m_placeholder) {
            const QPointer<ManageWorkspaceController> owner = controller;
            auto *message = MyText::bodyMedium(emptyText);
            message->setAlignment(Qt::AlignCenter);
            m_placeholder = new EmptyTableWidget(
                [owner] {
                    if (auto *live = owner.data())
                        startDetached(live->getOrders(), QStringLiteral("Loading the orders again"));
                },
                {message}, M::ordersEmptySize);
            m_placeholder->setAccessibleName(emptyText);
            m_column->insertWidget(1, m_placeholder);
            // A widget created late joins the Tab chain at its end, wherever the layout puts it,
            // so its place in the order is set here.
            FocusOrder::placeInPageOrder(m_placeholder);
        }
        return;
    }
    delete m_placeholder;
    // Cleared so that the next empty list builds a new placeholder.
    m_placeholder = nullptr;
    const QPointer<ManageWorkspaceController> owner = controller;
    // Later refreshes reuse the table and only hand it new rows; it is dropped when the list
    // becomes empty.
    if (!m_table) {
        m_table = ManageWorkspaceTables::pagedTable(
            kHeadings, Translator::translate(QStringLiteral("Orders")), [owner](int firstRow) {
                if (auto *live = owner.data())
                    startDetached(live->ordersPageShown(firstRow), QStringLiteral("Loading more orders"));
            });
        m_column->insertWidget(1, m_table);
        FocusOrder::placeInPageOrder(m_table);
    }
    // The list only grows, so its rows are read from the controller by index.
    const int loaded = int(orders.size());
    m_table->setRows(loaded, loaded, [owner](int index) {
        auto *live = owner.data();
        // The callback can run after the controller is gone or its list has become shorter. With 5
        // orders, index 5 is already past the end and gives an empty row.
        if (!live || index >= live->orders().size())
            return TableRow{};
        return orderRow(live->orders().at(index), owner);
    });
}
