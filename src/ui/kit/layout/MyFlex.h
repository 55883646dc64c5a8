#pragma once

#include "ui/kit/layout/MyFlexItem.h"

#include <QLayout>
#include <QPointer>

#include <optional>
#include <vector>

// Lays its items out on the twelve-column grid: at the screen size of the
// window's width each item gets a box floor(W x span / 12) wide, with half
// the spacing inside on either side, and the boxes wrap into lines. Heights
// follow the width (heightForWidth), so a resize re-lays everything.
class MyFlex : public QLayout {
public:
    explicit MyFlex(QWidget *parent = nullptr);
    ~MyFlex() override;

    void addWidget(QWidget *widget, const QString &sizes = {});

    // Between boxes on a line (0 when absent); the inner spacing of each box
    // is half of it, or half the content spacing when absent.
    void setItemSpacing(std::optional<int> spacing);
    // Between lines (the content spacing when absent).
    void setLineSpacing(std::optional<int> spacing);
    // Horizontal placement of the boxes within a line, vertical placement of
    // the lines within the layout; both start by default.
    void setItemAlignment(Qt::Alignment alignment);
    void setLineAlignment(Qt::Alignment alignment);

    MyScreenMediaType screenType() const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int innerSpacing() const;
    // Places the items in rect when apply is set; gives the height they take.
    int arrange(const QRect &rect, bool apply) const;
    void watchWindow();

    std::vector<MyFlexItem> m_items;
    std::optional<int> m_spacing;
    std::optional<int> m_lineSpacing;
    Qt::Alignment m_itemAlignment = Qt::AlignLeft;
    Qt::Alignment m_lineAlignment = Qt::AlignTop;
    QPointer<QWidget> m_watchedWindow;
};
