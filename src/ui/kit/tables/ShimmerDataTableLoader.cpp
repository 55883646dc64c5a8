/*
 * Paints a table's placeholder, a heading bar above a grid of equal blocks, at a height fixed
 * during construction from the row count.
 */
#include "ui/kit/tables/ShimmerDataTableLoader.h"

#include "ui/kit/tables/ShimmerMetrics.h"

#include <QPainter>

using namespace ShimmerMetrics;

ShimmerDataTableLoader::ShimmerDataTableLoader(int columns, int rows, bool gap, QWidget *parent)
    : ShimmerEffect(parent)
    , m_columns(std::max(1, columns))
    , m_rows(std::max(0, rows))
    , m_gap(gap) {
    setFixedHeight(sizeHint().height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ShimmerDataTableLoader::sizeHint() const {
    // Each row counts the gap below it: 3 rows give 66 + 8 + 3 * 68 = 278, and with both margins
    // 310.
    const int box = kTableHeadingHeight + kTableHeadingGap + (kTableBlockHeight + kTableBlockGap) * m_rows;
    return {m_columns * kTableBlockHeight + 2 * kTableMargin, box + 2 * kTableMargin};
}

void ShimmerDataTableLoader::paintSkeleton(QPainter &painter, const QBrush &shimmer) {
    painter.setBrush(shimmer);
    const QRect box = rect().adjusted(kTableMargin, kTableMargin, -kTableMargin, -kTableMargin);
    painter.drawRoundedRect(QRect(box.left(), box.top(), box.width(), kTableHeadingHeight), kBlockRadius,
                            kBlockRadius);
    const int rightGap = m_gap ? kTableBlockGap : 0;
    // The gap comes off each column, the last one too: a box 400 wide with 4 columns and gaps has
    // blocks 92 wide, starting at 0, 100, 200 and 300.
    const int blockWidth = box.width() / m_columns - rightGap;
    int y = box.top() + kTableHeadingHeight + kTableHeadingGap;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const int x = box.left() + column * (blockWidth + rightGap);
            painter.drawRoundedRect(QRect(x, y, blockWidth, kTableBlockHeight), kBlockRadius, kBlockRadius);
        }
        y += kTableBlockHeight + kTableBlockGap;
    }
}
