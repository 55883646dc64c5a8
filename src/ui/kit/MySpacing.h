#pragma once

#include <QMargins>
#include <QWidget>

// Gaps (empty boxes) and inner spacings, in logical pixels.
class MySpacing {
public:
    static QWidget *height(int h) { return box(0, h); }
    static QWidget *width(int w) { return box(w, 0); }
    static QWidget *empty() { return box(0, 0); }

    static QMargins x(int v) { return {v, 0, v, 0}; }
    static QMargins y() { return {0, 4, 0, 4}; }
    static QMargins xy(int h, int v) { return {h, v, h, v}; }
    static QMargins all(int v) { return {v, v, v, v}; }
    static QMargins only(int left = 0, int top = 0, int right = 0, int bottom = 0) {
        return {left, top, right, bottom};
    }
    static QMargins horizontal() { return x(20); }
    static QMargins zero() { return {}; }
    // Desktop windows have no system inset above the content.
    static int safeAreaTop() { return 0; }

private:
    static QWidget *box(int w, int h) {
        auto *widget = new QWidget;
        widget->setFixedSize(w, h);
        return widget;
    }
};
