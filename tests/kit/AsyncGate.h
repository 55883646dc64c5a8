#pragma once

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

// Lets a test hold an asynchronous action open until it calls open().
class AsyncGate : public QObject {
    Q_OBJECT
public:
    QList<QString> calls;

    // Waiters resume through a queued call, so the events are run here.
    void open() {
        Q_EMIT opened();
        QCoreApplication::processEvents();
    }

Q_SIGNALS:
    void opened();
};

// Records the call, then waits for the gate (a free coroutine: a capturing
// lambda must not be one).
inline QCoro::Task<void> waitAtGate(AsyncGate *gate, QString call) {
    gate->calls << call;
    co_await qCoro(gate, &AsyncGate::opened);
}
