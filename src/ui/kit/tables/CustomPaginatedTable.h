#pragma once

#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/TableColumnWidth.h"
#include "ui/kit/tables/TablePaging.h"
#include "ui/kit/tables/TableRow.h"

#include <QColor>
#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ShimmerDataTableLoader;

// A table of the records its owner has loaded, shown page by page with a
// footer for the page size and the page moves. It asks the owner for more
// records when the user nears the end of what is loaded; the page count
// follows the server's total. Rows are built only for the page on show.
class CustomPaginatedTable : public QWidget {
    Q_OBJECT
public:
    using RowAt = std::function<TableRow(int index)>;
    using LoadMore = std::function<QCoro::Task<void>(int page)>;
    using SelectAll = std::function<void(bool selected, const QList<int> &recordIndexes)>;
    using PageChanged = std::function<void(int firstRow)>;

    struct Settings {
        QStringList columns;
        // Per column; columns without one share the width equally.
        QList<TableColumnWidth> columnWidths;
        int initialRowsPerPage = 10;
        QList<int> rowsPerPageOptions{10, 15, 20};
        // Without the menu the page size stays the initial one.
        bool showRowsPerPageMenu = true;
        // A stable name under which the user's page size is remembered across
        // runs (empty: not remembered). A remembered size replaces the initial
        // one; the owner reads it from paging() when its loads depend on it.
        QString pageSizeKey;
        int columnSpacing = 30;
        LoadMore loadMore;
        // Called with the indexes of the current page's records that may be
        // selected.
        SelectAll selectAll;
        std::function<void(int rowsPerPage)> rowsPerPageChanged;
        // Told the index of the first record shown whenever the user's move
        // (either way, or a page size change) shows another page.
        PageChanged pageChanged;
        // What a screen reader calls the table; the column titles when empty.
        QString accessibleName;
    };

    explicit CustomPaginatedTable(Settings settings, QWidget *parent = nullptr);
    ~CustomPaginatedTable() override;

    // The owner's rebuild after a load: the records loaded so far (rowAt
    // builds the row of a record by its index) and the server's total.
    void setRows(int loaded, int total, RowAt rowAt);
    template <typename Record>
    void setItems(QList<Record> items, int total, std::function<TableRow(const Record &)> rowBuilder) {
        const auto loaded = static_cast<int>(items.size());
        setRows(loaded, total, [items = std::move(items), rowBuilder = std::move(rowBuilder)](int index) {
            return rowBuilder(items[index]);
        });
    }
    // Later builds may bring new callbacks; columns and page sizes stay.
    void setCallbacks(LoadMore loadMore, SelectAll selectAll = {},
                      std::function<void(int)> rowsPerPageChanged = {}, PageChanged pageChanged = {});

    // The footer's moves: the page view reports the page it moved to.
    QCoro::Task<void> goToPage(int page);
    // The page size menu's choice; 0 or less is an empty choice.
    QCoro::Task<void> changeRowsPerPage(int rowsPerPage);

    // What a screen reader calls the table, in the current language.
    void setTableName(const QString &name);

    const TablePaging &paging() const { return m_paging; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool isNarrow() const { return m_narrow; }

    DataTableView *view() const { return m_view; }
    // Hidden when the settings ask for no menu.
    QComboBox *rowsPerPageMenu() const { return m_menu; }
    QLabel *pageLabel() const { return m_pageLabel; }
    QLabel *rangeLabel() const { return m_rangeLabel; }
    QToolButton *backButton() const { return m_back; }
    QToolButton *forwardButton() const { return m_forward; }
    ShimmerDataTableLoader *loadingRow() const { return m_loadingRow; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildFooter();
    void applyLook();
    void setPageShownItems(int page);
    void refresh();
    void updateFooter();
    void applyWidthMode();
    void reportPageChange(int oldFirstRow);

    Settings m_settings;
    TablePaging m_paging;
    RowAt m_rowAt;
    bool m_loadingMore = false;
    bool m_narrow = false;
    QColor m_arrowColour;
    bool m_arrowsRightToLeft = false;

    DataTableView *m_view;
    ShimmerDataTableLoader *m_loadingRow;
    QComboBox *m_menu = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_rangeLabel = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QHBoxLayout *m_footerTop = nullptr;
    QHBoxLayout *m_footerBottom = nullptr;
};
