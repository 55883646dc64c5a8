/*
 * Paints a thin bar that is either filled to a fraction or crossed by a moving segment. An empty
 * m_fraction selects the moving form, and every change of state or visibility passes through
 * updateAnimation, which decides whether the frame timer runs. The timer only requests repaints;
 * paintEvent works out the position from m_clock, so late frames do not slow the sweep.
 */
#include "ui/kit/feedback/MyLinearProgress.h"

#include "ui/kit/feedback/FeedbackMetrics.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

MyLinearProgress::MyLinearProgress(std::optional<qreal> fraction, QWidget *parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frames.setInterval(FeedbackMetrics::kProgressFrameMs);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    if (fraction)
        setFraction(*fraction);
    else
        setIndeterminate();
}

void MyLinearProgress::setFraction(qreal fraction) {
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    updateAnimation();
    describe();
    update();
}

void MyLinearProgress::setIndeterminate() {
    m_fraction.reset();
    updateAnimation();
    describe();
    update();
}

void MyLinearProgress::showPhase(qreal phase) {
    // Neither setFraction nor setIndeterminate clears the fixed phase, so the segment stays still
    // from here on.
    m_fixedPhase = phase;
    updateAnimation();
    update();
}

void MyLinearProgress::describe() {
    // A fraction of 0.426 reads as "43 %"; without a fraction the description is emptied, so no
    // old percentage is left behind.
    setAccessibleDescription(m_fraction ? QStringLiteral("%1 %").arg(qRound(*m_fraction * 100)) : QString());
}

void MyLinearProgress::updateAnimation() {
    const bool run = !m_fraction && !m_fixedPhase && isVisible();
    if (run && !m_frames.isActive()) {
        // The clock restarts only when the timer was idle, so repeated calls during a sweep do not
        // make the segment jump.
        m_clock.start();
        m_frames.start();
    } else if (!run) {
        m_frames.stop();
    }
}

void MyLinearProgress::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    updateAnimation();
}

void MyLinearProgress::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    updateAnimation();
}

QSize MyLinearProgress::sizeHint() const {
    return {200, FeedbackMetrics::kProgressHeight};
}

QSize MyLinearProgress::minimumSizeHint() const {
    return {FeedbackMetrics::kProgressHeight, FeedbackMetrics::kProgressHeight};
}

void MyLinearProgress::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QColor primary = AdminTheme::primaryOnSurface();
    QColor track = primary;
    track.setAlpha(FeedbackMetrics::kProgressTrackAlpha);
    painter.fillRect(rect(), track);

    const qreal width = this->width();
    qreal start = 0;
    qreal length = 0;
    if (m_fraction) {
        length = *m_fraction * width;
    } else {
        // The segment enters at the leading edge and leaves at the trailing one.
        const qreal phase = m_fixedPhase.value_or(std::fmod(qreal(m_clock.isValid() ? m_clock.elapsed() : 0),
                                                            qreal(FeedbackMetrics::kProgressSweepMs)) /
                                                  FeedbackMetrics::kProgressSweepMs);
        const qreal segment = FeedbackMetrics::kProgressSegment * width;
        // The head travels the width plus one segment, so the segment is out of sight at both
        // ends. With a width of 200 the segment is 70: phase 0.1 puts the head at 27 and shows 0
        // to 27, phase 0.5 shows 65 to 135, and phase 1 shows nothing.
        const qreal head = phase * (width + segment);
        start = std::max(0.0, head - segment);
        length = std::min(head, width) - start;
    }
    // A fixed phase outside 0 to 1 would give a negative length, which becomes an empty bar.
    QRectF bar(start, 0, std::max(0.0, length), height());
    // Mirrored for right-to-left: a bar from 0 to 50 in a width of 200 moves to 150 to 200.
    if (layoutDirection() == Qt::RightToLeft)
        bar.moveLeft(width - bar.right());
    painter.fillRect(bar, primary);
}
