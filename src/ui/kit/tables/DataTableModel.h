#pragma once

#include "ui/kit/tables/TableRow.h"

#include <QAbstractTableModel>
#include <QStringList>

// The rows a table shows (a page of a paged table, every row of a plain one).
// With selection on, column 0 is the select box and the record's cells
// follow.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(const QStringList &columns);
    const QStringList &columns() const { return m_columns; }
    void setSelectable(bool selectable);
    bool selectable() const { return m_selectable; }
    // Whether the select column's heading holds the select-all box (a narrow
    // table keeps its row boxes but has no select-all).
    void setSelectAllBox(bool shown);
    void setRows(QList<TableRow> rows);
    const QList<TableRow> &rows() const { return m_rows; }

    // The record cell at index, or nothing for the select column.
    const TableCell *cell(const QModelIndex &index) const;
    bool isSelectColumn(int column) const { return m_selectable && column == 0; }
    // Every row that may be selected is selected (and there is one).
    bool allSelected() const;
    // The rows that select-all acts on: those that may be selected.
    QList<int> selectableRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // What a screen reader reads for a cell.
    static QString accessibleText(const TableCell &cell);

private:
    int cellColumn(int column) const { return m_selectable ? column - 1 : column; }

    QStringList m_columns;
    QList<TableRow> m_rows;
    bool m_selectable = false;
    bool m_selectAllBox = true;
};
