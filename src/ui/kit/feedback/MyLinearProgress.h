#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <optional>

// A thin progress line in the primary colour over a faint track: filled to
// a fraction (0 to 1), or, without one, a segment sliding along it. The
// sliding runs only while the bar is on screen.
class MyLinearProgress : public QWidget {
    Q_OBJECT
public:
    // Indeterminate unless a fraction is given.
    explicit MyLinearProgress(std::optional<qreal> fraction = std::nullopt, QWidget *parent = nullptr);

    std::optional<qreal> fraction() const { return m_fraction; }
    void setFraction(qreal fraction);
    void setIndeterminate();
    bool isAnimating() const { return m_frames.isActive(); }
    // Fixes the sliding segment at this share of a sweep (still pictures).
    void showPhase(qreal phase);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateAnimation();
    void describe();

    std::optional<qreal> m_fraction;
    std::optional<qreal> m_fixedPhase;
    QTimer m_frames;
    QElapsedTimer m_clock;
};
