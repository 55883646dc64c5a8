/*
 * Keeps a table's column widths and its own fixed height in step with its model. Changes to rows,
 * widths, spacing or viewport size lead to layoutColumns, to fitHeight, or to the first followed
 * by the second, and both take their numbers from sectionWidthsFor. A click on the heading box,
 * the select-all keys and an assistive tool's action meet in toggleSelectAll, which asks the owner
 * to change the selection; actions of single cells are handed to the delegate.
 */
#include "ui/kit/tables/DataTableView.h"

#include "ui/kit/KeptAction.h"
#include "ui/kit/tables/DataTableAccessible.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/TableCellDelegate.h"
#include "ui/kit/tables/TableHeaderView.h"
#include "ui/kit/tables/TableMetrics.h"
#include "ui/kit/tables/TablePictureSource.h"
#include "ui/kit/tables/TableSpinnerClock.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>

#include <numeric>

// Members are built in the order in which the header declares them: the model, pictures and
// spinner clock have to come before the delegate, which is given all three.
DataTableView::DataTableView(const QStringList &columns, QWidget *parent)
    : QTableView(parent)
    , m_model(new DataTableModel(this))
    , m_pictures(new TablePictureSource(this))
    , m_spinners(new TableSpinnerClock(this, m_model))
    , m_delegate(new TableCellDelegate(m_model, m_pictures, m_spinners, this))
    , m_header(new TableHeaderView) {
    DataTableAccessible::install();
    m_model->setColumns(columns);
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(TableMetrics::kRowHeight);
    verticalHeader()->setDefaultSectionSize(TableMetrics::kRowHeight);
    // Widths are set by layoutColumns, never measured from the contents.
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setStretchLastSection(false);
    setAccessibleName(columns.join(QStringLiteral(", ")));
    applyThemeColours();

    connect(m_header, &QHeaderView::sectionClicked, this, &DataTableView::onHeaderClicked);
    // Connected after setModel, so the view's and the header's own handling of the reset runs
    // first and layoutColumns finds the new sections in place.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        layoutColumns();
        fitHeight();
    });
    // Rows have a fixed height, so a picture that arrives needs a repaint but no new layout.
    connect(m_pictures, &TablePictureSource::arrived, viewport(), qOverload<>(&QWidget::update));
    fitHeight();
}

void DataTableView::setRows(QList<TableRow> rows) {
    m_model->setRows(std::move(rows));
    fitHeight();
}

// An empty callback takes the select column away. The box is set before the column, so the reset
// that setSelectable causes already finds the right heading.
void DataTableView::setSelectAll(SelectAll selectAll) {
    m_selectAll = std::move(selectAll);
    m_model->setSelectAllBox(true);
    m_model->setSelectable(bool(m_selectAll));
}

// With the callback cleared canSelectAll is false, so the select-all keys are still taken by
// keyPressEvent but change nothing.
void DataTableView::setRowBoxesOnly() {
    m_selectAll = {};
    m_model->setSelectAllBox(false);
    m_model->setSelectable(true);
}

bool DataTableView::hasSelectColumn() const {
    return m_model->selectable();
}

// Delegate, header and width calculation must all have the same spacing, or headings and cells
// would no longer line up.
void DataTableView::setColumnSpacing(int spacing) {
    m_spacing = spacing;
    m_delegate->setColumnSpacing(spacing);
    m_header->setColumnSpacing(spacing);
    layoutColumns();
}

void DataTableView::setColumnWidths(QList<TableColumnWidth> widths) {
    m_widths = std::move(widths);
    layoutColumns();
}

void DataTableView::setStretchingColumnWidth(int width) {
    m_stretchingWidth = width;
    layoutColumns();
}

void DataTableView::setMinimumContentWidth(int width) {
    if (width == m_minimumContentWidth)
        return;
    m_minimumContentWidth = width;
    layoutColumns();
}

void DataTableView::setVisibleRowsLimit(int maxRows) {
    // A negative limit becomes 0, which means no limit.
    m_rowsLimit = std::max(0, maxRows);
    fitHeight();
}

// Sharing columns divide the larger of the viewport and the minimum width, less the select column:
// a viewport of 600 with a minimum of 900 gives them 900 less that column, and the table scrolls
// sideways. With a stretching width set, neither of those widths is used. The select column goes
// in front last, since m_widths describes record columns only.
QList<int> DataTableView::sectionWidthsFor(int viewportWidth) const {
    const int select = hasSelectColumn() ? TableMetrics::kSelectColumnWidth : 0;
    const int count = static_cast<int>(m_model->columns().size());
    auto sections = m_stretchingWidth > 0
                        ? TableColumnWidth::sectionWidths(m_widths, count, 0, m_spacing, m_stretchingWidth)
                        : TableColumnWidth::sectionWidths(
                              m_widths, count, std::max(viewportWidth, m_minimumContentWidth) - select,
                              m_spacing, TableMetrics::kMinimumColumnWidth);
    if (select > 0)
        sections.prepend(select);
    return sections;
}

void DataTableView::layoutColumns() {
    const auto sections = sectionWidthsFor(viewport()->width());
    // Stops at the shorter of the two counts, so a width without a section is passed over.
    for (int section = 0; section < sections.size() && section < m_header->count(); ++section)
        m_header->resizeSection(section, sections[section]);
    fitHeight();
}

// With 25 rows and a limit of 10, the height is the heading plus 10 rows and the vertical scroll
// bar is allowed; with 8 rows all are shown and the bar stays off.
void DataTableView::fitHeight() {
    const int rows = m_model->rowCount();
    const bool limited = m_rowsLimit > 0 && rows > m_rowsLimit;
    const auto policy = limited ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    const int shown = limited ? m_rowsLimit : rows;
    const auto sections = sectionWidthsFor(viewport()->width());
    const int contentWidth = std::accumulate(sections.cbegin(), sections.cend(), 0);
    const bool sideways = contentWidth > viewport()->width();
    // A sideways scroll bar takes its height from the viewport, so it is added here; otherwise it
    // would take room from the last row.
    const int scrollBar = sideways ? horizontalScrollBar()->sizeHint().height() : 0;
    const int height = TableMetrics::kHeadingHeight + shown * TableMetrics::kRowHeight + scrollBar;
    // Ends the circle of calls: setFixedHeight may bring a resizeEvent, which runs layoutColumns
    // and comes back here. Equal minimum and maximum mean that this height is already fixed.
    if (height == maximumHeight() && height == minimumHeight())
        return;
    setFixedHeight(height);
    // Each layout above would otherwise take the new height in on its own
    // turn of the event loop, one level of nesting per turn, with a repaint
    // between: the footer lay over the rows for that long. Laid out at once,
    // as Qt does when a widget is shown.
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        // Goes from the innermost parent outwards, and the window's own layout is still done
        // before the loop ends.
        if (QLayout *layout = above->layout())
            layout->activate();
        if (above->isWindow())
            break;
    }
}

// The rows lie on the content colour that the cells' texts are drawn
// against; a new theme arrives as a new application style sheet.
void DataTableView::applyThemeColours() {
    const auto &colours = AdminTheme::content();
    auto palette = this->palette();
    // setPalette raises a PaletteChange, which calls this method again through changeEvent;
    // without this check the two would go on calling each other.
    if (palette.color(QPalette::Base) == colours.background &&
        palette.color(QPalette::Text) == colours.onBackground)
        return;
    palette.setColor(QPalette::Base, colours.background);
    palette.setColor(QPalette::Text, colours.onBackground);
    setPalette(palette);
}

void DataTableView::changeEvent(QEvent *event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyThemeColours();
}

void DataTableView::resizeEvent(QResizeEvent *event) {
    QTableView::resizeEvent(event);
    layoutColumns();
}

void DataTableView::mouseMoveEvent(QMouseEvent *event) {
    QTableView::mouseMoveEvent(event);
    const auto point = event->position().toPoint();
    const auto index = indexAt(point);
    bool acts = false;
    if (index.isValid() && m_model->isSelectColumn(index.column())) {
        // The whole cell of a usable select box counts, while in other cells only the part that
        // the delegate's hitRect names does.
        acts = index.flags() & Qt::ItemIsUserCheckable;
    } else if (index.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // hitRect is given the cell's place in viewport coordinates, the same ones the mouse
        // position is in.
        option.rect = visualRect(index);
        acts = m_delegate->hitRect(option, index).contains(point);
    }
    if (acts)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void DataTableView::keyPressEvent(QKeyEvent *event) {
    // The keyboard's way to the heading's select-all box.
    if (event->matches(QKeySequence::SelectAll) && hasSelectColumn()) {
        toggleSelectAll();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Focus from a mouse click is left alone, as the click picks its own cell.
void DataTableView::focusInEvent(QFocusEvent *event) {
    QTableView::focusInEvent(event);
    // Qt picks a first cell only the first time: a table whose rows were
    // replaced since would take the focus with no cell to show it on.
    if (event->reason() != Qt::MouseFocusReason && !currentIndex().isValid() && m_model->rowCount() > 0 &&
        m_model->columnCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
}

void DataTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    // Not QTableView's: it numbers the cells with a column of row headings,
    // which this table's accessible interface does not have.
    QAbstractItemView::currentChanged(current, previous);
    // A reset leaves no current cell, and then there is nothing to announce. The child number has
    // to come from childIndex, the numbering by which the accessible table finds its cells.
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(DataTableAccessible::childIndex(this, current.row(), current.column()));
        QAccessible::updateAccessibility(&event);
    }
}

void DataTableView::activate(const QModelIndex &index) {
    m_delegate->activate(index, this);
}

// The select column alone is not enough: there must also be a callback, which setRowBoxesOnly
// clears, and at least one row that may be selected.
bool DataTableView::canSelectAll() const {
    return hasSelectColumn() && m_selectAll && !m_model->selectableRows().isEmpty();
}

// A partly selected page is completed first: with 2 of 3 selectable rows selected the owner is
// called with true, and with all 3 selected it is called with false. The list holds row numbers of
// this view without the unselectable rows. Nothing is ticked here; the boxes change when the owner
// sets new rows.
void DataTableView::toggleSelectAll() {
    if (canSelectAll())
        runKeptAction(m_selectAll, !m_model->allSelected(), m_model->selectableRows());
}

void DataTableView::onHeaderClicked(int section) {
    // Clicks on the other headings do nothing here.
    if (m_model->isSelectColumn(section))
        toggleSelectAll();
}
