/*
 * Draws a chevron glyph at an angle that a QVariantAnimation drives. setTurned() picks the target,
 * each animation step stores the angle and asks for a repaint, and paintEvent() rotates the glyph
 * by it.
 */
#include "ui/frame/TurningArrow.h"

#include "ui/kit/theme/LineIcons.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// The usual "ease-in" curve, cubic-bezier(0.42, 0, 1, 1).
QEasingCurve easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The start point (0, 0) is implied; the arguments are the two control points and then the
    // end, which must be (1, 1).
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

} // namespace

TurningArrow::TurningArrow(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_animation(new QVariantAnimation(this)) {
    setFixedSize(sizeHint());
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setDuration(turnMs);
    m_animation->setEasingCurve(easeIn());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
}

QSize TurningArrow::sizeHint() const {
    return {m_size + 4, m_size + 4};
}

void TurningArrow::setColor(const QColor &color) {
    m_color = color;
    update();
}

void TurningArrow::setTurned(bool turned, bool animated) {
    // A repeated request is let through during a turn, so that an unanimated one can still jump to
    // the end.
    if (turned == m_turned && m_animation->state() != QAbstractAnimation::Running)
        return;
    m_turned = turned;
    const qreal target = turned ? 180 : 0;
    m_animation->stop();
    if (!animated || !isVisible()) {
        m_angle = target;
        update();
        return;
    }
    // From wherever a turn that is under way has got to.
    m_animation->setStartValue(m_angle);
    // Reversing at 60 degrees runs from 60 to 0, without a jump, over the full 200 ms.
    m_animation->setEndValue(target);
    m_animation->start();
}

void TurningArrow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // With the origin in the middle, the rotation turns the glyph in place instead of swinging it
    // around the corner.
    painter.translate(rect().center() + QPointF(0.5, 0.5));
    painter.rotate(m_angle);
    painter.setFont(LineIcons::font(m_size));
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const QRectF box(-width() / 2.0, -height() / 2.0, width(), height());
    painter.drawText(box, Qt::AlignCenter, LineIcons::glyph(QStringLiteral("lni-chevron-down")));
}
