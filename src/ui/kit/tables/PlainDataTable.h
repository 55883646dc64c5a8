#pragma once

#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/TableColumnWidth.h"
#include "ui/kit/tables/TableRow.h"

#include <QWidget>

#include <functional>

// A data table that shows all of its rows at once (search results, short
// lists): the same heading, cells and selection as the paged table, without
// paging. It may be given a width relative to the window with a minimum,
// beyond which it scrolls sideways.
class PlainDataTable : public QWidget {
    Q_OBJECT
public:
    using SelectAll = std::function<void(bool selected, const QList<int> &rowIndexes)>;

    struct Settings {
        QStringList columns;
        // Per column; columns without one share the width equally.
        QList<TableColumnWidth> columnWidths;
        int columnSpacing = 30;
        // Gives the table a select column whose heading box calls this with
        // the indexes of the rows that may be selected.
        SelectAll selectAll;
        // The table's width as a share of the window's (0: the width it is
        // given) and its least width; narrower than that it scrolls sideways.
        double windowWidthShare = 0;
        int minimumWidth = 0;
        // Beyond this many rows the table scrolls (0: as high as all rows).
        int visibleRowsLimit = 0;
        // What a screen reader calls the table; the column titles when empty.
        QString accessibleName;
    };

    explicit PlainDataTable(Settings settings, QWidget *parent = nullptr);

    void setRows(QList<TableRow> rows);
    template <typename Record>
    void setItems(const QList<Record> &items, const std::function<TableRow(const Record &)> &rowBuilder) {
        QList<TableRow> rows;
        rows.reserve(items.size());
        for (const auto &item : items)
            rows << rowBuilder(item);
        setRows(std::move(rows));
    }

    DataTableView *view() const { return m_view; }
    // The width the table's columns take together.
    int contentWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWidth();

    Settings m_settings;
    DataTableView *m_view;
    QWidget *m_watchedWindow = nullptr;
};
