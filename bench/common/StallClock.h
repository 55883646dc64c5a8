#pragma once

// The interface thread's stalls: the worst lateness of a 5 ms precise timer
// ticking on the event loop while the work being measured runs there too.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

class StallClock {
public:
    static constexpr int kTickMs = 5;

    StallClock() {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(kTickMs);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const double late = (now - m_last) / 1e6 - kTickMs;
            if (late > m_worstMs) {
                m_worstMs = late;
                m_worstAtMs = now / 1e6;
            }
            m_last = now;
        });
    }

    void start() {
        m_worstMs = 0;
        m_worstAtMs = 0;
        m_last = 0;
        m_clock.start();
        m_ticker.start();
    }
    void stop() { m_ticker.stop(); }

    // The worst lateness so far, and when its tick came (ms from start()).
    double worstMs() const { return m_worstMs; }
    double worstAtMs() const { return m_worstAtMs; }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

    // Runs the event loop until `done` holds.
    static void spinUntil(const std::function<bool()> &done) {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

private:
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_worstMs = 0;
    double m_worstAtMs = 0;
};
