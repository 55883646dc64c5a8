/*
 * Shows a page placeholder made of two block skeletons, a side column and a main area, in a flex
 * layout. The layout decides the width of each, while the block heights are shares of the window's
 * height. That is why the window's size is handed down again on each resize and show.
 */
#include "ui/kit/tables/ShimmerPageLoader.h"

#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/ShimmerBlocks.h"
#include "ui/kit/tables/ShimmerMetrics.h"

#include <QVBoxLayout>

namespace {

int share(int length, double fraction) {
    return int(length * fraction);
}

// Four blocks of 5%, 20%, 25% and 30% of the window height, 10, 20 and 20
// apart.
QList<QRect> sideBlocks(int width, QSize window) {
    const int h = window.height();
    const int heights[] = {share(h, 0.05), share(h, 0.20), share(h, 0.25), share(h, 0.30)};
    const int gaps[] = {0, 10, 20, 20};
    QList<QRect> blocks;
    int y = 0;
    for (int index = 0; index < 4; ++index) {
        // In a window 1000 high the blocks start at 0, 60, 280 and 550, and the last one ends at
        // 850.
        y += gaps[index];
        blocks << QRect(0, y, width, heights[index]);
        y += heights[index];
    }
    return blocks;
}

// A title row of two short blocks at both ends, then two tall blocks.
QList<QRect> mainBlocks(int width, QSize window) {
    constexpr int gap = 20;
    const int titleHeight = share(window.height(), 0.05);
    const int tallHeight = share(window.height(), 0.35);
    // The title blocks are shares of the window's width, not the column's: 120 and 360 in a window
    // 1200 wide. The cap keeps each inside a narrower column.
    const int leftWidth = std::min(width, share(window.width(), 0.10));
    const int rightWidth = std::min(width, share(window.width(), 0.30));
    QList<QRect> blocks{QRect(0, 0, leftWidth, titleHeight),
                        QRect(width - rightWidth, 0, rightWidth, titleHeight)};
    int y = titleHeight + gap;
    blocks << QRect(0, y, width, tallHeight);
    y += tallHeight + gap;
    blocks << QRect(0, y, width, tallHeight);
    return blocks;
}

} // namespace

ShimmerPageLoader::ShimmerPageLoader(QWidget *parent)
    : QWidget(parent)
    , m_side(new ShimmerBlocks(sideBlocks))
    , m_main(new ShimmerBlocks(mainBlocks)) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(ShimmerMetrics::kPageSideSpacing, 0, ShimmerMetrics::kPageSideSpacing, 0);
    auto *flex = new MyFlex;
    flex->addWidget(m_side, QStringLiteral("lg-3 md-6 sm-6"));
    flex->addWidget(m_main, QStringLiteral("lg-9 md-12"));
    outer->addLayout(flex);
    outer->addStretch();
}

void ShimmerPageLoader::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    resizeBlocks();
}

void ShimmerPageLoader::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The widget may have come into another window since its last resize; setWindowSize ignores a
    // size it already has.
    resizeBlocks();
}

void ShimmerPageLoader::resizeBlocks() {
    const auto window = this->window()->size();
    m_side->setWindowSize(window);
    m_main->setWindowSize(window);
}
