#pragma once

#include "ui/kit/containers/ContainerMetrics.h"

#include <QLayout>
#include <QList>

#include <optional>

struct MyCardGridOptions {
    // As many columns as fit with every card at most this wide.
    std::optional<int> maxItemWidth;
    // A fixed number of columns; wins over maxItemWidth.
    int columns = 0;
    int horizontalSpacing = ContainerMetrics::kGridSpacing;
    int verticalSpacing = ContainerMetrics::kGridSpacing;
    // Each cell's height: a fixed one, or the width divided by aspectRatio,
    // or else the tallest card of the row at the cell width.
    std::optional<int> itemHeight;
    std::optional<qreal> aspectRatio;
};

// A grid of equal-width cells that fill the width: the column count comes
// from the width (or is fixed), cards flow row by row from the leading edge,
// and the height follows the width.
class MyCardGridLayout : public QLayout {
public:
    using Options = MyCardGridOptions;

    explicit MyCardGridLayout(const Options &options, QWidget *parent = nullptr);
    ~MyCardGridLayout() override;

    const Options &options() const { return m_options; }
    // The column count at this width (margins included).
    int columnsFor(int width) const;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> shownItems() const;

    Options m_options;
    QList<QLayoutItem *> m_items;
};
