#pragma once

#include "ui/kit/tables/ShimmerEffect.h"

#include <functional>

// A skeleton of plain blocks whose places follow its width and the window's
// size.
class ShimmerBlocks : public ShimmerEffect {
    Q_OBJECT
public:
    // Gives the blocks for a width and a window size, and the height they
    // take.
    using Arrange = std::function<QList<QRect>(int width, QSize window)>;

    explicit ShimmerBlocks(Arrange arrange, QWidget *parent = nullptr);

    void setWindowSize(QSize window);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintSkeleton(QPainter &painter, const QBrush &shimmer) override;

private:
    Arrange m_arrange;
    QSize m_window;
};
