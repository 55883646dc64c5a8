#pragma once

#include <QBasicTimer>
#include <QWidget>

// A spinning circular progress indicator: a white arc on a track in the
// primary colour. It animates only while visible.
class MyCircleLoader : public QWidget {
    Q_OBJECT
public:
    explicit MyCircleLoader(int size, QWidget *parent = nullptr);

    bool isAnimating() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer m_timer;
    int m_angle = 0;
};
