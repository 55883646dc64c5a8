/*
 * Paints the dashes as filled rectangles, with half a gap at each end.
 */
#include "ui/kit/containers/MyDashedDivider.h"

#include <QPainter>

MyDashedDivider::MyDashedDivider(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color) {
    setFixedHeight(dashHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MyDashedDivider::paintEvent(QPaintEvent *) {
    const int count = dashCount();
    if (count == 0)
        return;
    QPainter painter(this);
    // The early return above prevents dividing by zero. Width 66 gives 6 dashes and a gap of (66 -
    // 36) / 6 = 5.
    const qreal gap = qreal(width() - count * dashWidth) / count;
    for (int i = 0; i < count; ++i)
        painter.fillRect(QRectF(gap / 2 + i * (dashWidth + gap), 0, dashWidth, dashHeight), m_color);
}
