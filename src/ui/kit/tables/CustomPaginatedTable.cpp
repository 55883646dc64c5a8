/*
 * The table keeps one paging state, and refresh() turns it into what is seen: the rows of the
 * current page, the loading row and the footer. Setters and footer moves change that state first
 * and then refresh. Moves are coroutines, because going forward or choosing a larger page may have
 * to wait for the owner to load records; the owner hands those over through setRows. Separately,
 * applyWidthMode() fits the select column, the spacing and the footer arrows to the window's
 * width. It runs on construction, show, resize and new callbacks.
 */
#include "ui/kit/tables/CustomPaginatedTable.h"

#include "core/async/Detached.h"
#include "core/services/Translator.h"
#include "ui/kit/KeptAction.h"
#include "ui/kit/LanguageFollower.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/TableMetrics.h"
#include "ui/kit/tables/TablePageSizeMemory.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kLoadingRowColumns = 3;
// The gap in pixels between the page text and the range. The footer adds this less kFooterSpacing,
// a correction that cancels the spacing the layout puts there itself.
constexpr int kRangeGap = 2;

// A chevron pointing left or right, in the primary colour and greyed when
// disabled.
QIcon chevron(bool pointsRight) {
    const int side = TableMetrics::kArrowIconSize;
    const auto draw = [side, pointsRight](QColor color) {
        // Twice the pixels with a device ratio of 2 keeps the lines sharp on dense screens, while
        // the drawing below still uses coordinates from 0 to side.
        QPixmap pixmap(side * 2, side * 2);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(2);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The left chevron mirrors the right one: 1 - 0.68 = 0.32 for the tip and 1 - 0.36 = 0.64
        // for the tail.
        const qreal tip = pointsRight ? side * 0.68 : side * 0.32;
        const qreal tail = pointsRight ? side * 0.36 : side * 0.64;
        painter.drawPolyline(QPolygonF{{tail, side * 0.2}, {tip, side * 0.5}, {tail, side * 0.8}});
        return pixmap;
    };
    auto disabled = AdminTheme::content().secondary;
    disabled.setAlpha(TableMetrics::kDisabledArrowAlpha);
    QIcon icon;
    icon.addPixmap(draw(AdminTheme::primaryOnSurface()), QIcon::Normal);
    icon.addPixmap(draw(disabled), QIcon::Disabled);
    return icon;
}

QFont footerFont(int pixelSize, QFont::Weight weight) {
    auto font = AppFonts::poppins(weight, pixelSize);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// The view is built from m_settings because the parameter has already been moved from. This relies
// on m_settings being declared before m_view.
CustomPaginatedTable::CustomPaginatedTable(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_view(new DataTableView(m_settings.columns))
    , m_loadingRow(new ShimmerDataTableLoader(kLoadingRowColumns, 0)) {
    // A page holds at least one row: a setting of 0 or less becomes 1.
    m_paging.rowsPerPage = std::max(1, m_settings.initialRowsPerPage);
    if (m_settings.showRowsPerPageMenu) {
        // A remembered size counts only when the menu is there, as without it the user could not
        // change the size back.
        if (const auto remembered =
                TablePageSizeMemory::recall(m_settings.pageSizeKey, m_settings.rowsPerPageOptions))
            m_paging.rowsPerPage = *remembered;
    }
    m_view->setColumnWidths(m_settings.columnWidths);
    if (!m_settings.accessibleName.isEmpty())
        m_view->setAccessibleName(m_settings.accessibleName);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_view);
    column->addWidget(m_loadingRow);
    m_loadingRow->hide();
    // Must come before the footer rows are added below, and before the width mode and the first
    // refresh, which use the labels, arrows and menu made here.
    buildFooter();
    column->addSpacing(TableMetrics::kFooterSpacing);
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(TableMetrics::kFooterSpacing, 0, TableMetrics::kFooterSpacing, 0);
    footer->setSpacing(TableMetrics::kFooterSpacing);
    footer->addLayout(m_footerTop);
    footer->addLayout(m_footerBottom);
    column->addLayout(footer);
    column->addSpacing(TableMetrics::kFooterSpacing);

    // Also gives the arrows their first place, since buildFooter() puts them in neither row. The
    // window's width may not be final yet, so showEvent() repeats this.
    applyWidthMode();
    setPageShownItems(0);
}

CustomPaginatedTable::~CustomPaginatedTable() = default;

void CustomPaginatedTable::buildFooter() {
    m_menu = new QComboBox;
    m_menu->setFixedSize(TableMetrics::kMenuWidth, TableMetrics::kMenuHeight);
    m_menu->setFont(footerFont(TableMetrics::kMenuPixelSize, QFont::ExtraBold));
    for (const int size : std::as_const(m_settings.rowsPerPageOptions))
        m_menu->addItem(QString::number(size), size);
    // A size that is not among the options gives index -1, so the menu shows no choice: for
    // example 12 with the options 10, 15 and 20.
    m_menu->setCurrentIndex(m_menu->findData(m_paging.rowsPerPage));
    LanguageFollower::follow(m_menu, [menu = m_menu] {
        menu->setAccessibleName(Translator::translate(QStringLiteral("rows_per_page")));
    });
    m_menu->setVisible(m_settings.showRowsPerPageMenu);
    // The activated signal comes only from the user's choice, so updateFooter() can set the index
    // without starting another page size change.
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        startDetached(changeRowsPerPage(m_menu->itemData(index).toInt()),
                      QStringLiteral("Changing the rows per page"));
    });

    m_pageLabel = new QLabel;
    m_pageLabel->setFont(footerFont(TableMetrics::kFooterPixelSize, QFont::ExtraBold));
    m_rangeLabel = new QLabel;
    m_rangeLabel->setFont(footerFont(TableMetrics::kFooterPixelSize, QFont::Normal));
    // Both texts are English: in a right-to-left layout their brackets and
    // figures would otherwise be reordered ("( 1 - 5 of 240 )" read backwards).
    m_pageLabel->setLayoutDirection(Qt::LeftToRight);
    m_rangeLabel->setLayoutDirection(Qt::LeftToRight);

    const auto arrow = [](const QString &key) {
        auto *button = new QToolButton;
        button->setIconSize({TableMetrics::kArrowIconSize, TableMetrics::kArrowIconSize});
        button->setAutoRaise(true);
        LanguageFollower::follow(button, [button, key] {
            const auto name = Translator::translate(key);
            button->setAccessibleName(name);
            button->setToolTip(name);
        });
        return button;
    };
    m_back = arrow(QStringLiteral("previous_page"));
    m_forward = arrow(QStringLiteral("next_page"));
    applyLook();
    connect(m_back, &QToolButton::clicked, this, [this] {
        startDetached(goToPage(m_paging.currentPage - 1), QStringLiteral("Opening the previous page"));
    });
    connect(m_forward, &QToolButton::clicked, this, [this] {
        startDetached(goToPage(m_paging.currentPage + 1), QStringLiteral("Opening the next page"));
    });

    m_footerTop = new QHBoxLayout;
    m_footerTop->setSpacing(TableMetrics::kFooterSpacing);
    m_footerTop->addStretch();
    m_footerTop->addWidget(m_menu);
    m_footerTop->addWidget(m_pageLabel);
    // The range follows the page text closely, as one sentence.
    m_footerTop->addSpacing(kRangeGap - TableMetrics::kFooterSpacing);
    m_footerTop->addWidget(m_rangeLabel);
    m_footerBottom = new QHBoxLayout;
    m_footerBottom->setSpacing(TableMetrics::kFooterSpacing);
    m_footerBottom->addStretch();
}

// Colours of the theme in force and arrows of the layout direction: set
// again when either changes while the table is shown.
void CustomPaginatedTable::applyLook() {
    // A sheet of its own: a palette would give way to the one the
    // application's sheet saved when the label was first polished.
    const auto colour = [](QLabel *label, const QColor &value) {
        const auto sheet = QStringLiteral("color: %1;").arg(value.name(QColor::HexArgb));
        // Setting a sheet makes Qt style the label again, so an unchanged colour is left alone.
        if (label->styleSheet() != sheet)
            label->setStyleSheet(sheet);
    };
    colour(m_pageLabel, AdminTheme::content().onBackground);
    colour(m_rangeLabel, AdminTheme::primaryOnSurface());
    // Back points to the start of the line: left, or right in a right-to-left layout.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QColor arrows = AdminTheme::primaryOnSurface();
    // Style changes can come often, and the icons are painted by hand, so they are kept while
    // colour and direction stay the same. The null test makes the first call draw them in any
    // case.
    if (arrows == m_arrowColour && rightToLeft == m_arrowsRightToLeft && !m_back->icon().isNull())
        return;
    m_arrowColour = arrows;
    m_arrowsRightToLeft = rightToLeft;
    m_back->setIcon(chevron(rightToLeft));
    m_forward->setIcon(chevron(!rightToLeft));
}

void CustomPaginatedTable::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
        applyLook();
}

void CustomPaginatedTable::setTableName(const QString &name) {
    setAccessibleName(name);
    m_view->setAccessibleName(name);
}

void CustomPaginatedTable::setRows(int loaded, int total, RowAt rowAt) {
    m_paging.loaded = std::max(0, loaded);
    m_paging.total = std::max(0, total);
    m_rowAt = std::move(rowAt);
    // The page number is kept, so records added by a load do not move the user.
    setPageShownItems(m_paging.currentPage);
}

void CustomPaginatedTable::setCallbacks(LoadMore loadMore, SelectAll selectAll,
                                        std::function<void(int)> rowsPerPageChanged,
                                        PageChanged pageChanged) {
    // All four are replaced together: a callback left out of the call arrives empty and clears the
    // earlier one.
    m_settings.loadMore = std::move(loadMore);
    m_settings.selectAll = std::move(selectAll);
    m_settings.rowsPerPageChanged = std::move(rowsPerPageChanged);
    m_settings.pageChanged = std::move(pageChanged);
    // The select column depends on whether selectAll is set, so the view has to be brought in line
    // at once.
    applyWidthMode();
}

void CustomPaginatedTable::setPageShownItems(int page) {
    m_paging.currentPage = std::max(0, page);
    refresh();
}

void CustomPaginatedTable::refresh() {
    QList<TableRow> rows;
    const int first = m_paging.firstShown();
    const int count = m_paging.shownCount();
    rows.reserve(count);
    // Indexes count through all loaded records, not within the page. Until setRows() has brought a
    // row builder, no rows are made.
    for (int index = first; index < first + count && m_rowAt; ++index)
        rows << m_rowAt(index);
    // The view is as high as the shown rows and the heading.
    m_view->setRows(std::move(rows));

    // Pages count from 0: with 3 loaded pages, page 2 is the last. New records would appear there,
    // so only that page shows the loading row, and only when the page size is large enough.
    const bool lastLoadedPage = m_paging.currentPage + 1 == m_paging.loadedPagesCount();
    m_loadingRow->setVisible(m_loadingMore && lastLoadedPage &&
                             m_paging.rowsPerPage >= TableMetrics::kLoadingRowFromPageSize);
    updateFooter();
}

void CustomPaginatedTable::updateFooter() {
    m_pageLabel->setText(m_paging.pageText());
    m_rangeLabel->setText(m_paging.rangeText());
    m_back->setEnabled(m_paging.canGoBack());
    m_forward->setEnabled(m_paging.canGoForward());
    m_menu->setCurrentIndex(m_menu->findData(m_paging.rowsPerPage));
}

void CustomPaginatedTable::reportPageChange(int oldFirstRow) {
    // The comparison is by first row, not page number, so a move that leaves the same record on
    // top reports nothing.
    if (m_settings.pageChanged && m_paging.firstShown() != oldFirstRow)
        runKeptAction(m_settings.pageChanged, m_paging.firstShown());
}

QCoro::Task<void> CustomPaginatedTable::goToPage(int page) {
    // Both are taken before the move: the old page tells forward from back, the old row tells
    // whether anything changed.
    const int oldPage = m_paging.currentPage;
    const int oldFirstRow = m_paging.firstShown();
    setPageShownItems(page);
    reportPageChange(oldFirstRow);
    // The page is already shown and reported by now. Only a forward move goes on to load, and only
    // if the paging state calls for more records and the owner gave a loader.
    if (page <= oldPage || !m_paging.onCallPageNum() || !m_paging.paginationUnReachedLimit() ||
        !m_settings.loadMore)
        co_return;
    // The table can be destroyed while the load is awaited. After the wait no member may be
    // touched until this pointer has been checked.
    const QPointer<CustomPaginatedTable> self(this);
    m_loadingMore = true;
    refresh();
    // A copy, because setCallbacks() may replace the stored function during the wait, and the
    // running one must keep its captures.
    const auto loadMore = m_settings.loadMore;
    co_await loadMore(page);
    if (!self)
        co_return;
    // Cleared before the refresh, which would otherwise show the loading row again.
    m_loadingMore = false;
    refresh();
}

QCoro::Task<void> CustomPaginatedTable::changeRowsPerPage(int rowsPerPage) {
    if (rowsPerPage <= 0)
        co_return;
    const int oldSize = m_paging.rowsPerPage;
    const int oldFirstRow = m_paging.firstShown();
    // Only sizes the menu offers are remembered.
    if (m_settings.rowsPerPageOptions.contains(rowsPerPage))
        TablePageSizeMemory::remember(m_settings.pageSizeKey, rowsPerPage);
    // Must run before the new size is stored, since the right side still counts pages of the old
    // size. With 40 records loaded, going from 10 to 20 rows gives 2 pages instead of 4, so the
    // page returns to the first.
    if (TablePaging::ceilDiv(m_paging.loaded, rowsPerPage) < m_paging.loadedPagesCount())
        m_paging.currentPage = 0;
    // A load is needed only when a larger page cannot be filled even once: with 10 records loaded,
    // going from 10 to 20 rows loads more, but with 30 loaded it does not.
    m_loadingMore = rowsPerPage > oldSize && m_paging.loaded < rowsPerPage && bool(m_settings.loadMore);
    m_paging.rowsPerPage = rowsPerPage;
    if (m_loadingMore) {
        const QPointer<CustomPaginatedTable> self(this);
        // Shows the new size, and the loading row where it applies, before the wait begins.
        refresh();
        const auto loadMore = m_settings.loadMore;
        co_await loadMore(m_paging.currentPage);
        if (!self)
            co_return;
        m_loadingMore = false;
    }
    // The page view goes back to its first page.
    setPageShownItems(0);
    // Compared with the row shown before the change, so a user who was already on the first page
    // causes only the page size report below.
    reportPageChange(oldFirstRow);
    runKeptAction(m_settings.rowsPerPageChanged, rowsPerPage);
}

void CustomPaginatedTable::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    applyWidthMode();
}

void CustomPaginatedTable::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    applyWidthMode();
}

void CustomPaginatedTable::applyWidthMode() {
    // The window's width decides, not the table's own, so a table in a slim panel of a wide window
    // stays in wide mode.
    const bool narrow = window()->width() < TableMetrics::kNarrowWidth;
    const bool selectable = bool(m_settings.selectAll);
    // Must be worked out before the calls below, which change the view's select column and so the
    // answer.
    const bool modeChanged = narrow != m_narrow || m_view->hasSelectColumn() != selectable;
    m_narrow = narrow;
    if (selectable && narrow) {
        // Narrow: no select-all, but the rows keep their boxes, the only way
        // to select on such a window.
        m_view->setRowBoxesOnly();
    } else if (selectable) {
        // The view counts the page's rows; the owner counts its records.
        m_view->setSelectAll([this](bool selected, const QList<int> &rows) {
            QList<int> records;
            records.reserve(rows.size());
            // Rows count from 0 within the page: row 3 of a page whose first record is 20 stands
            // for record 23.
            for (const int row : rows)
                records << m_paging.firstShown() + row;
            runKeptAction(m_settings.selectAll, selected, records);
        });
    } else {
        m_view->setSelectAll({});
    }
    m_view->setColumnSpacing(narrow ? TableMetrics::kNarrowColumnSpacing : m_settings.columnSpacing);
    m_view->setStretchingColumnWidth(narrow ? TableMetrics::kNarrowColumnWidth : 0);

    // Wide: one footer row; narrow: the arrows move to a second row.
    auto *arrows = narrow ? m_footerBottom : m_footerTop;
    // The arrows move only when they are not yet in the right row. On the first run neither row
    // has them, and removing them from the other one does nothing.
    if (arrows->indexOf(m_back) < 0) {
        auto *other = narrow ? m_footerTop : m_footerBottom;
        other->removeWidget(m_back);
        other->removeWidget(m_forward);
        arrows->addWidget(m_back);
        arrows->addWidget(m_forward);
    }
    // Resize events come in quick succession, so the rows are rebuilt only when the mode or the
    // select column really changed.
    if (modeChanged)
        refresh();
}
