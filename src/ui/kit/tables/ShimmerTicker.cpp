/*
 * Holds the set of shown skeletons and requests a repaint of each on every tick, all reading one
 * sweep position.
 */
#include "ui/kit/tables/ShimmerTicker.h"

#include "ui/kit/tables/ShimmerMetrics.h"

#include <QTimerEvent>
#include <QWidget>

ShimmerTicker &ShimmerTicker::instance() {
    static ShimmerTicker ticker;
    return ticker;
}

void ShimmerTicker::subscribe(QWidget *widget) {
    m_widgets.insert(widget);
    if (!m_timer.isActive()) {
        // The clock starts once and runs on while the timer is stopped, so later subscribers join
        // the same sweep.
        if (!m_clock.isValid())
            m_clock.start();
        m_timer.start(ShimmerMetrics::kFrameMs, Qt::CoarseTimer, this);
    }
}

void ShimmerTicker::unsubscribe(QWidget *widget) {
    m_widgets.remove(widget);
    if (m_widgets.isEmpty())
        m_timer.stop();
}

qreal ShimmerTicker::phase() const {
    if (!m_clock.isValid())
        return 0;
    // After 3750 ms, 750 of 1500 remain, which is phase 0.5.
    return qreal(m_clock.elapsed() % ShimmerMetrics::kSweepMs) / ShimmerMetrics::kSweepMs;
}

void ShimmerTicker::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    for (auto *widget : std::as_const(m_widgets))
        widget->update();
}
