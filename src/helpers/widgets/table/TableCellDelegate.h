#pragma once

#include <QStyledItemDelegate>

class PaginatedTableModel;
struct TableCell;

// Draws every cell of the paginated table (texts, switches, buttons, round
// pictures, select boxes) and turns clicks on a switch or a button into the
// cell's action: no widget lives in a cell.
class TableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TableCellDelegate(PaginatedTableModel *model, QObject *parent = nullptr);

    // Half of it pads each side of a cell.
    void setColumnSpacing(int spacing) { m_columnSpacing = spacing; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the clickable part of the cell is drawn.
    QRect hitRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    QRect contentRect(const QStyleOptionViewItem &option) const;
    QRect shapeRect(const TableCell &cell, const QStyleOptionViewItem &option) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const TableCell &cell) const;
    void paintToggle(QPainter *painter, const QRect &rect, const TableCell &cell,
                     Qt::LayoutDirection direction) const;
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const TableCell &cell) const;
    void paintImage(QPainter *painter, const QRect &rect, const TableCell &cell) const;
    void paintSelectBox(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;
    void activate(const QModelIndex &index);

    PaginatedTableModel *m_model;
    int m_columnSpacing = 0;
};
