/*
 * Serves a list of row records to a Qt view as a flat table, with column 0 given to a select box
 * when selection is on. The setters swap the stored state and notify the view, which then asks
 * data, headerData and flags for what to show. Edits of a check state arrive in setData and are
 * passed to the handlers kept in the records; the model does not alter its rows itself, so the
 * owner supplies the outcome through setRows.
 */
#include "helpers/widgets/table/PaginatedTableModel.h"

#include "helpers/services/Translator.h"

#include <algorithm>

void PaginatedTableModel::setColumns(const QStringList &columns) {
    if (columns == m_columns)
        return;
    // Titles decide the column count, so a change is announced as a reset; equal titles return
    // above and spare the view that work.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void PaginatedTableModel::setSelectable(bool selectable) {
    if (selectable == m_selectable)
        return;
    beginResetModel();
    m_selectable = selectable;
    endResetModel();
}

// The count alone picks the path: 20 rows after 20 others are announced as changed contents, while
// a last page of 6 after a page of 20 is a reset.
void PaginatedTableModel::setRows(QList<TableRow> rows) {
    // A page of the same length only changes its contents: cheaper for the
    // view than a reset, which lays the whole table out again.
    if (rows.size() == m_rows.size()) {
        m_rows = std::move(rows);
        // Empty after empty also lands here, and an index for row -1 would be invalid.
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Gives a pointer into m_rows that lasts until the rows are replaced. A row with 2 cells under 3
// titles has nothing in the third column, so the result is nullptr there and data returns an empty
// value.
const TableCell *PaginatedTableModel::cell(const QModelIndex &index) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return nullptr;
    const auto &cells = m_rows[index.row()].cells;
    const int column = cellColumn(index.column());
    return column >= 0 && column < cells.size() ? &cells[column] : nullptr;
}

bool PaginatedTableModel::allSelected() const {
    // std::all_of is true for an empty range, so without the first test a table with no rows would
    // show its heading box checked. A row whose selected value is unset counts as not selected.
    return !m_rows.isEmpty() && std::all_of(m_rows.begin(), m_rows.end(),
                                            [](const TableRow &row) { return row.selected.value_or(false); });
}

int PaginatedTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PaginatedTableModel::columnCount(const QModelIndex &parent) const {
    // Two titles with selection on give 3 columns, and 2 with it off.
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size()) + (m_selectable ? 1 : 0);
}

QVariant PaginatedTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    // The select column is answered before cell is asked, since it has no cell in the record.
    if (m_selectable && index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return m_rows[index.row()].selected.value_or(false) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    const auto *item = cell(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Only the text kind has a display value; the rest return nothing here but still give
        // their text to the two roles below.
        return item->kind == TableCell::Kind::text ? QVariant(item->text) : QVariant();
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return item->text;
    case Qt::CheckStateRole:
        if (item->kind == TableCell::Kind::toggle)
            return item->on ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool PaginatedTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid())
        return false;
    // Only Qt::Checked means on; any other state is passed to the handler as false.
    const bool checked = value.toInt() == Qt::Checked;
    if (m_selectable && index.column() == 0) {
        if (const auto &onSelect = m_rows[index.row()].onSelectChanged)
            onSelect(checked);
        return true;
    }
    const auto *item = cell(index);
    // The tests run in this order because item must be known to exist before its kind, busy state
    // and handler are read.
    if (!item || item->kind != TableCell::Kind::toggle || item->busy || !item->onToggled)
        return false;
    // The owner changes the record and rebuilds the table; the row shows
    // the new state then.
    item->onToggled(checked);
    return true;
}

QVariant PaginatedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (m_selectable && section == 0) {
        if (role == Qt::CheckStateRole)
            return allSelected() ? Qt::Checked : Qt::Unchecked;
        // Not drawn (the box is), but read out by a screen reader.
        if (role == Qt::DisplayRole)
            return Translator::translate(QStringLiteral("select_all"));
        return {};
    }
    const int column = cellColumn(section);
    // The section is turned into a title index first and then checked at both ends, so a section
    // outside the titles gives an empty value.
    if (role == Qt::DisplayRole && column >= 0 && column < m_columns.size())
        return m_columns[column];
    return {};
}

Qt::ItemFlags PaginatedTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (m_selectable && index.column() == 0)
        return flags | Qt::ItemIsUserCheckable;
    // A toggle loses its checkable flag while it is busy but stays enabled, in line with setData,
    // which turns down a busy toggle.
    if (const auto *item = cell(index); item && item->kind == TableCell::Kind::toggle && !item->busy)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
