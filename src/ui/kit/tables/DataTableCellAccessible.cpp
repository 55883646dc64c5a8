/*
 * Answers an assistive tool's questions about one cell by reading the view and its model afresh at
 * each call, since the object keeps just a guarded view pointer and a position. Rows may come and
 * go after it was made, so isValid stands in front of the answers on text, place, state and
 * actions. An action starts in actionOf, which decides from the record what the cell offers;
 * doAction checks the wanted name against that and posts the work to the event loop, where the
 * view carries it out.
 */
#include "ui/kit/tables/DataTableCellAccessible.h"

#include "ui/kit/tables/DataTableAccessible.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/TablePictureSource.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QWindow>

DataTableCellAccessible::DataTableCellAccessible(DataTableView *view, int row, int column)
    : m_view(view)
    , m_row(row)
    , m_column(column) {}

// Row -1 is the heading, so a table of 3 rows accepts rows -1 to 2. The counts are read at each
// call: once the table shrinks to 2 rows, the object for row 2 turns invalid without being told.
bool DataTableCellAccessible::isValid() const {
    if (!m_view)
        return false;
    const auto *model = m_view->rowsModel();
    return m_column >= 0 && m_column < model->columnCount() && m_row >= -1 && m_row < model->rowCount();
}

QWindow *DataTableCellAccessible::window() const {
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *DataTableCellAccessible::parent() const {
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QList<QAccessibleInterface *> DataTableCellAccessible::columnHeaderCells() const {
    auto *table = parent();
    if (isHeading() || !table)
        return {};
    // The heading is found by the same child numbering that the view uses for its focus events, so
    // the two have to change together.
    return {table->child(DataTableAccessible::childIndex(m_view, -1, m_column))};
}

QString DataTableCellAccessible::text(QAccessible::Text kind) const {
    if (!isValid() || kind != QAccessible::Name)
        return {};
    const auto *model = m_view->rowsModel();
    if (isHeading())
        return model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
    return model->index(m_row, m_column).data(Qt::AccessibleTextRole).toString();
}

QRect DataTableCellAccessible::rect() const {
    if (!isValid())
        return {};
    if (isHeading()) {
        const auto *header = m_view->horizontalHeader();
        const QRect section(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column),
                            header->height());
        // The section's position already allows for sideways scrolling, so only the viewport's
        // origin is added.
        return section.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    const auto cell = m_view->visualRect(m_view->rowsModel()->index(m_row, m_column));
    // visualRect counts from the viewport, which starts below the heading; mapping from the view
    // itself would put each cell too high.
    return cell.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role DataTableCellAccessible::role() const {
    return isHeading() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State DataTableCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    // The rectangle is the whole view's, not the viewport's, because heading cells lie outside the
    // viewport. A cell scrolled wholly out of it is reported invisible.
    const QRect shown(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
    state.invisible = !m_view->isVisible() || !shown.intersects(rect());
    const auto *model = m_view->rowsModel();
    if (isHeading()) {
        // An ordinary heading has no check state. The invalid value reads as 0, which is
        // Unchecked, so checkable, checked and disabled all stay false.
        const auto check = model->headerData(m_column, Qt::Horizontal, Qt::CheckStateRole);
        state.checkable = check.isValid();
        state.checked = check.toInt() == Qt::Checked;
        state.disabled = check.isValid() && actionOf(m_view, m_row, m_column).isEmpty();
        return state;
    }
    const auto index = model->index(m_row, m_column);
    const auto check = index.data(Qt::CheckStateRole);
    // Both halves are needed: the box of an unselectable row and a busy switch still have a check
    // state, but their flags do not let the user change it.
    state.checkable = check.isValid() && (index.flags() & Qt::ItemIsUserCheckable);
    state.checked = check.toInt() == Qt::Checked;
    state.disabled = !(index.flags() & Qt::ItemIsEnabled);
    state.focusable = true;
    state.focused = m_view->hasFocus() && m_view->currentIndex() == index;
    return state;
}

void *DataTableCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    if (type == QAccessible::TableCellInterface && !isHeading())
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

// Static, so that the deferred call in doAction can ask again without relying on this object still
// being there.
QString DataTableCellAccessible::actionOf(const DataTableView *view, int row, int column) {
    const auto *model = view->rowsModel();
    if (row < 0)
        return model->isSelectColumn(column) && view->canSelectAll() ? toggleAction() : QString();
    if (row >= model->rowCount())
        return {};
    if (model->isSelectColumn(column)) {
        const auto &record = model->rows().at(row);
        return record.selectable && record.onSelectChanged ? toggleAction() : QString();
    }
    const auto *cell = model->cell(model->index(row, column));
    if (!cell)
        return {};
    switch (cell->kind) {
    case TableCell::Kind::toggle:
        return !cell->busy && cell->onToggled ? toggleAction() : QString();
    case TableCell::Kind::button:
        return cell->onPressed ? pressAction() : QString();
    case TableCell::Kind::pictureText:
        // A picture offers Press only once it is loaded; until then the same cell offers nothing.
        return view->pictureSource()->loaded(cell->address).isNull() ? QString() : pressAction();
    default:
        return {};
    }
}

QStringList DataTableCellAccessible::actionNames() const {
    if (!isValid())
        return {};
    const auto action = actionOf(m_view, m_row, m_column);
    return action.isEmpty() ? QStringList() : QStringList{action};
}

void DataTableCellAccessible::doAction(const QString &name) {
    if (name.isEmpty() || !actionNames().contains(name))
        return;
    // On the next turn of the event loop, as a click would come: the action
    // may open a dialog, which must not block the assistive tool's call.
    const QPointer<DataTableView> view = m_view;
    if (isHeading()) {
        QTimer::singleShot(0, view, [view] {
            if (view)
                view->toggleSelectAll();
        });
        return;
    }
    // A table rebuilt with another number of rows in between drops the
    // index, and the action with it.
    const QPersistentModelIndex index(view->rowsModel()->index(m_row, m_column));
    // A page of the same length leaves the index valid, so the offer is looked up again: a switch
    // that became busy in the meantime no longer offers Toggle, and the call does nothing.
    QTimer::singleShot(0, view, [view, index, name] {
        if (view && index.isValid() && actionOf(view, index.row(), index.column()) == name)
            view->activate(index);
    });
}

QStringList DataTableCellAccessible::keyBindingsForAction(const QString &name) const {
    if (!actionNames().contains(name))
        return {};
    // These are the keys that DataTableView::keyPressEvent catches for the select-all box.
    if (isHeading())
        return {QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText)};
    return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
}
