#pragma once

#include "ui/kit/tables/ShimmerEffect.h"

// The skeleton of a table: a heading bar, then rows of equal blocks.
class ShimmerDataTableLoader : public ShimmerEffect {
    Q_OBJECT
public:
    // gap: 8 points between the blocks of a row.
    ShimmerDataTableLoader(int columns, int rows, bool gap = false, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter &painter, const QBrush &shimmer) override;

private:
    int m_columns;
    int m_rows;
    bool m_gap;
};
