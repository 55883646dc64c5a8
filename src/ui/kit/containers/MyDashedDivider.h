/*
 * Declares a one-pixel-high line whose dash count is worked out from the current width.
 */
#pragma once

#include <QColor>
#include <QWidget>

// floor(width / 10) dashes of 6 x 1, spread evenly over the width.
class MyDashedDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr int dashWidth = 6;
    static constexpr int dashHeight = 1;
    static constexpr int dashPitch = 10;

    explicit MyDashedDivider(const QColor &color, QWidget *parent = nullptr);

    // Integer division drops the rest: width 29 gives 2 dashes, width 9 none.
    int dashCount() const { return width() / dashPitch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
