#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>

class QWidget;

// One clock for every skeleton on screen: its timer runs only while at least
// one skeleton is shown, and each tick repaints just those skeletons.
class ShimmerTicker : public QObject {
public:
    static ShimmerTicker &instance();

    void subscribe(QWidget *widget);
    void unsubscribe(QWidget *widget);
    bool isRunning() const { return m_timer.isActive(); }
    // Where the sweep is, from 0 to 1.
    qreal phase() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QSet<QWidget *> m_widgets;
    QBasicTimer m_timer;
    QElapsedTimer m_clock;
};
