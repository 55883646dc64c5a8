/*
 * Paints a placeholder for a grid of cards. The column count follows from the width, and the
 * height and the card rectangles follow from the columns. Both paint steps take their places from
 * cards(), so the shimmering shapes land on the white cards.
 */
#include "ui/kit/tables/ShimmerGridViewLoader.h"

#include "ui/kit/tables/ShimmerMetrics.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

using namespace ShimmerMetrics;

ShimmerGridViewLoader::ShimmerGridViewLoader(int count, double scale, QWidget *parent)
    : ShimmerEffect(parent)
    , m_count(std::max(0, count))
    , m_scale(scale) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ShimmerGridViewLoader::columnsFor(int width) const {
    // Rounds up: at scale 1, a width of 800 over 265 + 20 is 2.8 and gives 3 columns. At least 1
    // is returned because callers divide by it.
    return std::max(1, int(std::ceil(width / (kCardMaxExtent * m_scale + kCardSpacing))));
}

int ShimmerGridViewLoader::heightForWidth(int width) const {
    if (m_count == 0)
        return 0;
    // Division rounded up: 7 cards in 3 columns make 9 / 3 = 3 rows, at scale 1 a height of 3 *
    // 245 + 2 * 20 = 775.
    const int rows = (m_count + columnsFor(width) - 1) / columnsFor(width);
    return int(std::ceil(rows * kCardHeight * m_scale + (rows - 1) * kCardSpacing));
}

QSize ShimmerGridViewLoader::sizeHint() const {
    const int width = int(kCardMaxExtent * m_scale) * 3;
    return {width, heightForWidth(width)};
}

void ShimmerGridViewLoader::resizeEvent(QResizeEvent *event) {
    ShimmerEffect::resizeEvent(event);
    // The height depends on the width alone, so only a new width makes the layout ask again.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

QList<QRectF> ShimmerGridViewLoader::cards() const {
    QList<QRectF> result;
    const int columns = columnsFor(width());
    const qreal cellWidth = (width() - (columns - 1) * kCardSpacing) / qreal(columns);
    const qreal cellHeight = kCardHeight * m_scale;
    const qreal margin = kCardMargin * m_scale;
    for (int index = 0; index < m_count; ++index) {
        const int row = index / columns;
        const int column = index % columns;
        const QRectF cell(column * (cellWidth + kCardSpacing), row * (cellHeight + kCardSpacing), cellWidth,
                          cellHeight);
        // The margin lies inside the cell, in addition to the spacing between cells.
        result << cell.adjusted(margin, margin, -margin, -margin);
    }
    return result;
}

void ShimmerGridViewLoader::paintStill(QPainter &painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal radius = kCardRadius * m_scale;
    for (const auto &card : cards())
        painter.drawRoundedRect(card, radius, radius);
}

void ShimmerGridViewLoader::paintSkeleton(QPainter &painter, const QBrush &shimmer) {
    const qreal s = m_scale;
    // Circle, then bars of (width, height) with the space above each.
    struct Bar {
        qreal spaceAbove, width, height;
    };
    const Bar bars[] = {
        {12 * s, 100 * s, 12 * s}, {8, 150 * s, 12 * s}, {6 * s, 120 * s, 12 * s}, {6 * s, 100 * s, 40 * s}};
    const qreal diameter = 50 * s;
    // At scale 1 the circle and bars stack up to 50 + 24 + 20 + 18 + 46 = 158; in a card 225 high
    // they start 33.5 below its top.
    qreal contentHeight = diameter;
    for (const auto &bar : bars)
        contentHeight += bar.spaceAbove + bar.height;

    painter.setBrush(shimmer);
    for (const auto &card : cards()) {
        const qreal centre = card.center().x();
        qreal y = card.top() + (card.height() - contentHeight) / 2;
        painter.drawEllipse(QRectF(centre - diameter / 2, y, diameter, diameter));
        y += diameter;
        for (const auto &bar : bars) {
            y += bar.spaceAbove;
            painter.drawRoundedRect(QRectF(centre - bar.width / 2, y, bar.width, bar.height), kBlockRadius,
                                    kBlockRadius);
            y += bar.height;
        }
    }
}
