#pragma once

#include <QAccessible>
#include <QPointer>

class DataTableView;
struct TableCell;

// One cell of a data table, or one heading cell (row -1), for an assistive
// tool. A cell that does something when clicked offers that as its action:
// Press for a button or an enlargeable picture, Toggle for a switch or a
// row's select box, Toggle for the heading's select-all box; the action runs
// the very path a click takes. Cells that do nothing offer no action.
class DataTableCellAccessible : public QAccessibleInterface,
                                public QAccessibleTableCellInterface,
                                public QAccessibleActionInterface {
public:
    DataTableCellAccessible(DataTableView *view, int row, int column);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

    // The action a cell offers: Press, Toggle or none.
    static QString actionOf(const DataTableView *view, int row, int column);

private:
    bool isHeading() const { return m_row < 0; }

    QPointer<DataTableView> m_view;
    int m_row;
    int m_column;
};
