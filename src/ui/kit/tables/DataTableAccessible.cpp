/*
 * Cell interfaces are made on demand by child(), which the lookups by place, by screen point and
 * by focus all go through, so one place keeps one interface. Child numbers run across each row and
 * include the heading only while it is shown; childIndex() and child() convert in opposite
 * directions and must stay in step. A change of the table's shape drops the cached cells, and
 * later requests make new ones.
 */
#include "ui/kit/tables/DataTableAccessible.h"

#include "ui/kit/tables/DataTableCellAccessible.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/DataTableView.h"

#include <QHeaderView>

namespace {

QAccessibleInterface *dataTableFactory(const QString &className, QObject *object) {
    // Qt offers a factory the class names of an object up its inheritance chain, so a subclass of
    // the view gets here too. Null leaves the object to other factories.
    if (className == QLatin1String(DataTableView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new DataTableAccessible(static_cast<DataTableView *>(object));
    return nullptr;
}

bool headingShown(const DataTableView *view) {
    return !view->horizontalHeader()->isHidden();
}

} // namespace

DataTableAccessible::DataTableAccessible(DataTableView *view)
    : QAccessibleWidget(view, QAccessible::Table) {}

DataTableAccessible::~DataTableAccessible() {
    forgetCells();
}

void DataTableAccessible::install() {
    // A static local is initialised once, so repeated calls register a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(dataTableFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

DataTableView *DataTableAccessible::view() const {
    return static_cast<DataTableView *>(widget());
}

int DataTableAccessible::childIndex(const DataTableView *view, int row, int column) {
    const int columns = view->rowsModel()->columnCount();
    // With 3 columns and the heading shown, heading column 2 is child (-1 + 1) * 3 + 2 = 2, and
    // the first cell of row 0 is child 3. With the heading hidden, that cell is child 0.
    return (row + (headingShown(view) ? 1 : 0)) * columns + column;
}

void *DataTableAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Without this, Qt would not find the table interface and would treat the view as a plain
    // widget.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int DataTableAccessible::childCount() const {
    return (rowCount() + (headingShown(view()) ? 1 : 0)) * columnCount();
}

QAccessibleInterface *DataTableAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || index >= childCount() || columns == 0)
        return nullptr;
    // With 3 columns and the heading shown, child 7 is row 7 / 3 - 1 = 1, column 1.
    const std::pair<int, int> place(index / columns - (headingShown(view()) ? 1 : 0), index % columns);
    if (const auto known = m_cells.constFind(place); known != m_cells.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *cell = new DataTableCellAccessible(view(), place.first, place.second);
    // Registering hands the cell to Qt's cache, which owns it from then on; only the id is kept
    // here.
    m_cells.insert(place, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int DataTableAccessible::indexOfChild(const QAccessibleInterface *child) const {
    const auto *cell = dynamic_cast<const DataTableCellAccessible *>(child);
    // A cell whose place has been forgotten is no longer a child, even if a tool still holds it.
    if (!cell || !m_cells.contains({cell->rowIndex(), cell->columnIndex()}))
        return -1;
    return childIndex(view(), cell->rowIndex(), cell->columnIndex());
}

QAccessibleInterface *DataTableAccessible::childAt(int x, int y) const {
    const QPoint global(x, y);
    const auto *header = view()->horizontalHeader();
    if (headingShown(view())) {
        const QPoint inHeader = header->viewport()->mapFromGlobal(global);
        if (header->viewport()->rect().contains(inHeader)) {
            const int column = header->logicalIndexAt(inHeader);
            return column < 0 ? nullptr : child(childIndex(view(), -1, column));
        }
    }
    const auto index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface *DataTableAccessible::focusChild() const {
    const auto current = view()->currentIndex();
    if (!view()->hasFocus() || !current.isValid())
        return nullptr;
    return cellAt(current.row(), current.column());
}

QAccessibleInterface *DataTableAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(childIndex(view(), row, column));
}

QString DataTableAccessible::columnDescription(int column) const {
    return view()->rowsModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int DataTableAccessible::columnCount() const {
    return view()->rowsModel()->columnCount();
}

int DataTableAccessible::rowCount() const {
    return view()->rowsModel()->rowCount();
}

void DataTableAccessible::modelChange(QAccessibleTableModelChangeEvent *event) {
    // Cells read the model when asked: only a change of shape moves them.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        forgetCells();
}

void DataTableAccessible::forgetCells() {
    // Qt's cache owns the cells, so they must be deleted through it by id. The destructor does
    // this too, or they would outlive the table they point to.
    for (const auto id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}
