/*
 * Holds the rows on show and answers the view's questions about them by role. View columns and
 * record cells are numbered differently when the select column is on, and cellColumn converts
 * between them. A change made by the user is not stored here: setData runs the record's callback,
 * and the new state comes in through setRows, which tells the view either that contents changed or
 * that everything was reset.
 */
#include "ui/kit/tables/DataTableModel.h"

#include "core/services/Translator.h"
#include "ui/kit/KeptAction.h"

#include <QKeySequence>

#include <algorithm>

void DataTableModel::setColumns(const QStringList &columns) {
    // A reset makes the view lay out its columns again and lose its current cell, so unchanged
    // headings must not cause one.
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DataTableModel::setSelectable(bool selectable) {
    if (selectable == m_selectable)
        return;
    // The select column moves every record cell by one column, so a change of contents would not
    // be enough.
    beginResetModel();
    m_selectable = selectable;
    endResetModel();
}

void DataTableModel::setSelectAllBox(bool shown) {
    if (shown == m_selectAllBox)
        return;
    m_selectAllBox = shown;
    // Without the select column, section 0 is an ordinary heading that the box does not touch.
    if (m_selectable)
        emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void DataTableModel::setRows(QList<TableRow> rows) {
    // A page of the same length only changes its contents: cheaper for the
    // view than a reset, which lays the whole table out again.
    if (rows.size() == m_rows.size()) {
        // The sizes are compared before the move, and indexes stay valid on this path, so the view
        // keeps its current cell. Two empty lists also come here; they have no first or last cell
        // to announce, hence the check below.
        m_rows = std::move(rows);
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        // The select-all box follows the rows' selection.
        if (m_selectable)
            emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// With selection on, view column 3 reads cells[2], and column 0 becomes -1 and gives null. A
// record with fewer cells than the table has columns gives null for the rest. The pointer leads
// into m_rows, so it must not be kept past the next setRows.
const TableCell *DataTableModel::cell(const QModelIndex &index) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return nullptr;
    const auto &cells = m_rows[index.row()].cells;
    const int column = cellColumn(index.column());
    return column >= 0 && column < cells.size() ? &cells[column] : nullptr;
}

// Unselectable rows do not count: with one of those and two selected rows the answer is true. If
// no row can be selected it is false, so the heading box is not ticked over an empty table. A
// selected value that is not set counts as not selected.
bool DataTableModel::allSelected() const {
    bool any = false;
    for (const auto &row : m_rows) {
        if (!row.selectable)
            continue;
        if (!row.selected.value_or(false))
            return false;
        any = true;
    }
    return any;
}

QList<int> DataTableModel::selectableRows() const {
    QList<int> rows;
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].selectable)
            rows << row;
    return rows;
}

int DataTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DataTableModel::columnCount(const QModelIndex &parent) const {
    // Four headings with selection on make five columns.
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size()) + (m_selectable ? 1 : 0);
}

// A second line is joined with a comma, so "A" over "B" is read as "A, B"; a spinner without text
// is read as loading alone.
QString DataTableModel::accessibleText(const TableCell &cell) {
    switch (cell.kind) {
    case TableCell::Kind::twoLines:
        return cell.detail.isEmpty() ? cell.text : cell.text + QStringLiteral(", ") + cell.detail;
    case TableCell::Kind::spinner:
        return cell.text.isEmpty()
                   ? Translator::translate(QStringLiteral("loading"))
                   : cell.text + QStringLiteral(", ") + Translator::translate(QStringLiteral("loading"));
    default:
        return cell.text;
    }
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &row = m_rows[index.row()];
    if (isSelectColumn(index.column())) {
        if (role == Qt::CheckStateRole)
            return row.selected.value_or(false) ? Qt::Checked : Qt::Unchecked;
        // The box is read out with the record it selects.
        if (role == Qt::AccessibleTextRole && !row.cells.isEmpty())
            return accessibleText(row.cells.first());
        return {};
    }
    const auto *item = cell(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Other kinds give no display text; their words are reached through the accessible and
        // tooltip roles.
        return item->kind == TableCell::Kind::text ? QVariant(item->text) : QVariant();
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return accessibleText(*item);
    case Qt::CheckStateRole:
        if (item->kind == TableCell::Kind::toggle)
            return item->on ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

// True means that the callback was run, not that the value changed, so no dataChanged is sent from
// here.
bool DataTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    if (isSelectColumn(index.column())) {
        const auto &row = m_rows[index.row()];
        if (!row.selectable || !row.onSelectChanged)
            return false;
        // The row must not be read after this call: the owner may answer with setRows, which
        // replaces the list that the reference leads into.
        runKeptAction(row.onSelectChanged, checked);
        return true;
    }
    const auto *item = cell(index);
    // The same test on busy as in flags, so a switch waiting for an answer cannot be worked twice.
    if (!item || item->kind != TableCell::Kind::toggle || item->busy || !item->onToggled)
        return false;
    // The owner changes the record and rebuilds the table; the row shows
    // the new state then.
    runKeptAction(item->onToggled, checked);
    return true;
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // With the box turned off every role is empty, check state included, and the accessible
    // heading then reports nothing to check.
    if (isSelectColumn(section)) {
        if (!m_selectAllBox)
            return {};
        if (role == Qt::CheckStateRole)
            return allSelected() ? Qt::Checked : Qt::Unchecked;
        // Not drawn (the box is), but read out by a screen reader.
        if (role == Qt::DisplayRole)
            return Translator::translate(QStringLiteral("select_all"));
        // The keys that work the box from the table.
        if (role == Qt::ToolTipRole)
            return Translator::translate(QStringLiteral("select_all")) + QStringLiteral(" (") +
                   QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText) + u')';
        return {};
    }
    const int column = cellColumn(section);
    // With selection on, section 1 takes m_columns[0].
    if (role == Qt::DisplayRole && column >= 0 && column < m_columns.size())
        return m_columns[column];
    return {};
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    if (isSelectColumn(index.column())) {
        // A box that cannot be used is drawn disabled and not offered as a box.
        return m_rows[index.row()].selectable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    }
    // A busy switch stays enabled and loses just its checkable flag.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (const auto *item = cell(index); item && item->kind == TableCell::Kind::toggle && !item->busy)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
