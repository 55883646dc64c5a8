#pragma once

#include <QWidget>

// A skeleton whose shapes are painted grey under a highlight that sweeps
// across. It animates only while shown, and each frame repaints only its own
// rectangle (it paints its background itself, so nothing behind it is
// redrawn).
class ShimmerEffect : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerEffect(QWidget *parent = nullptr);
    ~ShimmerEffect() override;

    bool isAnimating() const;

protected:
    // Paints the skeleton's shapes with the sweeping brush.
    virtual void paintSkeleton(QPainter &painter, const QBrush &shimmer) = 0;
    // Shapes that stay white (the cards of a grid), painted first.
    virtual void paintStill(QPainter &painter) { Q_UNUSED(painter); }

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_subscribed = false;
};
