/*
 * Reports the start-up cost at the first paint event and then ends the event loop with code 0; the
 * event is passed on, so the window still paints.
 */
#include "core/utils/FirstPaintProbe.h"

#include "core/utils/ProcessClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint && !m_seen) {
        // Set before the timer fires, so paints arriving in between queue no second report.
        m_seen = true;
        // Report once the paint event has been handled.
        QTimer::singleShot(0, this, [] {
            std::printf("first paint after %.1f ms, resident %ld KiB\n",
                        ProcessClock::millisecondsSinceStart(), ProcessClock::residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
