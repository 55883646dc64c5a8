/*
 * Draws a ring with a white arc that turns clockwise. Showing the widget starts the timer and
 * hiding it stops it; each tick advances m_angle and asks for a repaint, and paintEvent derives
 * the arc from that angle.
 */
#include "ui/kit/feedback/MyCircleLoader.h"

#include "core/services/Translator.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QPainter>
#include <QTimerEvent>

namespace {
constexpr int frameMs = 16;
constexpr int degreesPerFrame = 6;
constexpr int arcDegrees = 100;
constexpr qreal strokeFraction = 0.12;
} // namespace

MyCircleLoader::MyCircleLoader(int size, QWidget *parent)
    : QWidget(parent) {
    setFixedSize(size, size);
    setAccessibleName(Translator::translate(QStringLiteral("loading")));
}

void MyCircleLoader::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_timer.start(frameMs, Qt::PreciseTimer, this);
}

void MyCircleLoader::hideEvent(QHideEvent *event) {
    m_timer.stop();
    QWidget::hideEvent(event);
}

void MyCircleLoader::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // A full turn takes 360 / 6 = 60 ticks, about 960 ms at 16 ms each.
    m_angle = (m_angle + degreesPerFrame) % 360;
    update();
}

void MyCircleLoader::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = qMax(2.0, width() * strokeFraction);
    // The pen is centred on the outline, so half a stroke is taken off each side to keep the ring
    // from being clipped.
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(AdminTheme::content().primary, stroke));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise, hence the factor 16 and the
    // minus sign.
    painter.drawArc(ring, -m_angle * 16, arcDegrees * 16);
}
