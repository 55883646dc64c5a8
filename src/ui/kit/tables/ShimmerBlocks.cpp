/*
 * Draws a loading skeleton out of rounded blocks placed by a function given at construction. The
 * same function answers the height query and the painting, so layout and picture agree.
 */
#include "ui/kit/tables/ShimmerBlocks.h"

#include "ui/kit/tables/ShimmerMetrics.h"

#include <QPainter>

ShimmerBlocks::ShimmerBlocks(Arrange arrange, QWidget *parent)
    : ShimmerEffect(parent)
    , m_arrange(std::move(arrange)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ShimmerBlocks::setWindowSize(QSize window) {
    if (window == m_window)
        return;
    m_window = window;
    updateGeometry();
    update();
}

int ShimmerBlocks::heightForWidth(int width) const {
    int bottom = 0;
    // bottom() is the last pixel row inside a QRect: a block at 0 with height 10 has bottom 9 and
    // needs 10.
    for (const auto &block : m_arrange(width, m_window))
        bottom = std::max(bottom, block.bottom() + 1);
    return bottom;
}

QSize ShimmerBlocks::sizeHint() const {
    return {width(), heightForWidth(width())};
}

void ShimmerBlocks::paintSkeleton(QPainter &painter, const QBrush &shimmer) {
    painter.setBrush(shimmer);
    for (const auto &block : m_arrange(width(), m_window))
        painter.drawRoundedRect(block, ShimmerMetrics::kBlockRadius, ShimmerMetrics::kBlockRadius);
}
