#pragma once

#include <QHeaderView>

// The heading row: tinted with the primary colour, bold titles, and the
// select-all box over the select column when the table has one.
class TableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TableHeaderView(QWidget *parent = nullptr);

    void setColumnSpacing(int spacing) { m_columnSpacing = spacing; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int m_columnSpacing = 0;
};
