#pragma once

#include <QWidget>

class ShimmerBlocks;

// The skeleton of a whole page on the grid: a side column of four blocks and
// a main column with a title row and two tall blocks, sized from the window.
class ShimmerPageLoader : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerPageLoader(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void resizeBlocks();

    ShimmerBlocks *m_side;
    ShimmerBlocks *m_main;
};
