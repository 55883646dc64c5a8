#pragma once

#include <QObject>

// Watches a window for its first paint, then prints the milliseconds since
// process start and the resident memory, and quits: the hook of the
// start-up benchmark.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

    static void watch(QObject *window) { window->installEventFilter(new FirstPaintProbe(window)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_seen = false;
};
