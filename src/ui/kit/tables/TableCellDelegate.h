#pragma once

#include <QStyledItemDelegate>

class DataTableModel;
class TablePictureSource;
class TableSpinnerClock;
struct TableCell;

// Draws every cell of the data tables (texts, two-line texts, switches,
// buttons, round pictures, pictures with text, spinners, select boxes) and
// turns clicks on a switch, a button or a picture into the cell's action: no
// widget lives in a cell.
class TableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TableCellDelegate(DataTableModel *model, TablePictureSource *pictures, TableSpinnerClock *spinners,
                      QObject *parent = nullptr);

    // Half of it pads each side of a cell.
    void setColumnSpacing(int spacing) { m_columnSpacing = spacing; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the clickable part of the cell is drawn; empty for a cell that
    // does nothing when clicked.
    QRect hitRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The lines a text of at most two lines is drawn in (the last one elided).
    static QStringList wrappedLines(const QString &text, const QFont &font, int width);
    // What a click on the cell's switch, button, box or picture does.
    void activate(const QModelIndex &index, const QWidget *view);

private:
    QRect contentRect(const QStyleOptionViewItem &option) const;
    QRect shapeRect(const TableCell &cell, const QStyleOptionViewItem &option) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const TableCell &cell) const;
    void paintTwoLines(QPainter *painter, const QStyleOptionViewItem &option, const TableCell &cell) const;
    void paintToggle(QPainter *painter, const QRect &rect, const TableCell &cell,
                     Qt::LayoutDirection direction) const;
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const TableCell &cell) const;
    void paintImage(QPainter *painter, const QRect &rect, const TableCell &cell) const;
    void paintPictureText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &picture,
                          const TableCell &cell) const;
    void paintSpinner(QPainter *painter, const QRect &rect) const;
    void paintSelectBox(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;
    void paintFocusMark(QPainter *painter, const QStyleOptionViewItem &option) const;

    DataTableModel *m_model;
    TablePictureSource *m_pictures;
    TableSpinnerClock *m_spinners;
    int m_columnSpacing = 0;
};
