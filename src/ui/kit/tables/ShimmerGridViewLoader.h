#pragma once

#include "ui/kit/tables/ShimmerEffect.h"

// The skeleton of a grid of cards, each with a round picture and four bars;
// as many columns as cards of at most 265 x scale fit.
class ShimmerGridViewLoader : public ShimmerEffect {
    Q_OBJECT
public:
    ShimmerGridViewLoader(int count, double scale = 1.0, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintStill(QPainter &painter) override;
    void paintSkeleton(QPainter &painter, const QBrush &shimmer) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int columnsFor(int width) const;
    QList<QRectF> cards() const;

    int m_count;
    double m_scale;
};
