/*
 * Paints a two-state switch from the button's checked state, the dimmed flag and the theme
 * colours, with all track and thumb sizes multiplied by one scale. Clicks are still signalled, but
 * the empty nextCheckState() keeps them from changing the state, so the owner calls setChecked()
 * to move the thumb.
 */
#include "ui/kit/feedback/SwitchTrack.h"

#include "ui/kit/buttons/ButtonAccessible.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QPainter>

namespace {
constexpr qreal dimmedOpacity = 0.5;
constexpr int offTrackAlpha = 70;
constexpr qreal thumbInset = 3;
} // namespace

SwitchTrack::SwitchTrack(qreal scale, QWidget *parent)
    : QAbstractButton(parent)
    , m_scale(scale) {
    ButtonAccessible::install();
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SwitchTrack::setDimmed(bool dimmed) {
    m_dimmed = dimmed;
    update();
}

// At scale 1 this is 40 + 12 by 22 + 12, so 52 x 34; the spacing around the track leaves room for
// the focus outline.
QSize SwitchTrack::sizeHint() const {
    return QSize(qRound((trackWidth + 2 * outerSpacing) * m_scale),
                 qRound((trackHeight + 2 * outerSpacing) * m_scale));
}

void SwitchTrack::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_dimmed)
        painter.setOpacity(dimmedOpacity);
    const QSizeF trackSize(trackWidth * m_scale, trackHeight * m_scale);
    const QRectF track(QPointF((width() - trackSize.width()) / 2, (height() - trackSize.height()) / 2),
                       trackSize);
    const auto &colors = AdminTheme::content();
    QColor trackColor = colors.primary;
    if (!isChecked()) {
        trackColor = colors.onBackground;
        trackColor.setAlpha(offTrackAlpha);
    }
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);

    const qreal inset = thumbInset * m_scale;
    // At scale 1 the thumb is 22 - 6 = 16 across, and at the right end it starts 40 - 3 - 16 = 21
    // from the track's left edge.
    const qreal diameter = track.height() - 2 * inset;
    // Right-to-left layouts mirror the switch: on is at the right in left-to-right and at the left
    // in right-to-left, and off is the opposite.
    const bool atEnd = isChecked() != (layoutDirection() == Qt::RightToLeft);
    const qreal x = atEnd ? track.right() - inset - diameter : track.left() + inset;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + inset, diameter, diameter));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 1, Qt::DotLine));
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
}
