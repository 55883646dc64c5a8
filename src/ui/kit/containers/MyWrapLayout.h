#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in rows that wrap onto a new line when the next item
// does not fit, each item at its preferred width (never wider than the
// row). Rows start at the leading edge, so a right-to-left widget fills them
// from the right. Items of one row are centred on the row's height.
class MyWrapLayout : public QLayout {
public:
    explicit MyWrapLayout(QWidget *parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);
    ~MyWrapLayout() override;

    // Puts the last item at the trailing end of the row it shares with
    // others (a title with a trail at the end, which moves to the start of
    // a row under the title when the width is short).
    void setLastItemAtEnd(bool atEnd);
    int horizontalSpacing() const { return m_horizontalSpacing; }
    int verticalSpacing() const { return m_verticalSpacing; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (only measures unless apply); gives the
    // height used, margins included.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
    bool m_lastAtEnd = false;
};
