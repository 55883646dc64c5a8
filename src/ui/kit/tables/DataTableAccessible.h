#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include <utility>

class DataTableView;

// What an assistive tool sees of a data table: a table whose children are
// the heading cells, then the cells row by row (no row headings). Its cells
// (DataTableCellAccessible) read the table's model when asked, so a rebuilt
// row is never read from a stale copy, and their actions do what a click on
// the cell does.
class DataTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DataTableAccessible(DataTableView *view);
    ~DataTableAccessible() override;

    // Makes this the interface of every data table; installing again does
    // nothing.
    static void install();

    // The child number of a cell (row -1: the heading), as focus events
    // name it.
    static int childIndex(const DataTableView *view, int row, int column);

    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The view selects nothing; a row's select box is one of its cells.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    DataTableView *view() const;
    void forgetCells();

    // Row (-1: the heading) and column to the id of the cell's registered
    // interface, made when first asked for. Keyed by place, not by child
    // number: a select column that comes or goes shifts the numbers.
    mutable QHash<std::pair<int, int>, QAccessible::Id> m_cells;
};
