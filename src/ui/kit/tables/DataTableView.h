#pragma once

#include "ui/kit/tables/TableColumnWidth.h"
#include "ui/kit/tables/TableRow.h"

#include <QStringList>
#include <QTableView>

#include <functional>

class DataTableModel;
class TableCellDelegate;
class TableHeaderView;
class TablePictureSource;
class TableSpinnerClock;

// The table part shared by the paged and the plain data tables: the tinted
// heading, rows of a fixed height drawn by one delegate, an optional select
// column with its select-all box, and column widths by stretch factors or
// fixed widths. It is as high as its rows, so the page around it scrolls.
class DataTableView : public QTableView {
    Q_OBJECT
public:
    // Called with the new selection and the rows (of this view) that may be
    // selected.
    using SelectAll = std::function<void(bool selected, const QList<int> &rows)>;

    explicit DataTableView(const QStringList &columns, QWidget *parent = nullptr);

    DataTableModel *rowsModel() const { return m_model; }
    TableCellDelegate *delegate() const { return m_delegate; }
    TableSpinnerClock *spinnerClock() const { return m_spinners; }
    TablePictureSource *pictureSource() const { return m_pictures; }

    void setRows(QList<TableRow> rows);
    // A select column with its heading box; the box calls selectAll.
    void setSelectAll(SelectAll selectAll);
    // A select column of row boxes only, with no select-all box above them.
    void setRowBoxesOnly();
    bool hasSelectColumn() const;
    void setColumnSpacing(int spacing);
    int columnSpacing() const { return m_spacing; }
    void setColumnWidths(QList<TableColumnWidth> widths);
    // Stretching columns take this width each instead of sharing the view's
    // width (0: they share it).
    void setStretchingColumnWidth(int width);
    // The columns together are at least this wide; wider than the view, the
    // table scrolls sideways.
    void setMinimumContentWidth(int width);
    // The view is as high as its heading and rows, up to maxRows rows (0: all).
    void setVisibleRowsLimit(int maxRows);

    // The section widths for a viewport of the given width.
    QList<int> sectionWidthsFor(int viewportWidth) const;

    // What a click on the cell does (its button, switch, box or picture).
    void activate(const QModelIndex &index);
    // There are rows that the heading's select-all box acts on.
    bool canSelectAll() const;
    // What the heading's select-all box does when clicked (also Ctrl+A).
    void toggleSelectAll();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A pointing hand over what does something when clicked.
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Tabbed into, the table has a current cell to mark and act on, even
    // after its rows were replaced.
    void focusInEvent(QFocusEvent *event) override;
    // Tells assistive tools which cell took the focus, by its own numbering.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void applyThemeColours();
    void onHeaderClicked(int section);
    void layoutColumns();
    void fitHeight();

    DataTableModel *m_model;
    TablePictureSource *m_pictures;
    TableSpinnerClock *m_spinners;
    TableCellDelegate *m_delegate;
    TableHeaderView *m_header;
    SelectAll m_selectAll;
    QList<TableColumnWidth> m_widths;
    int m_spacing = 0;
    int m_stretchingWidth = 0;
    int m_minimumContentWidth = 0;
    int m_rowsLimit = 0;
};
