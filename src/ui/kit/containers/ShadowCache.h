#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// Blurred box shadows, rendered once per (size, radius, blur, spread, colour)
// and kept: painting a cached pixmap costs a blit, where a blur effect would
// re-render the widget and blur it on every repaint.
class ShadowCache {
public:
    // The shadow of a rounded box of boxSize; the box sits at (margin, margin)
    // inside the returned pixmap, where margin = marginFor(blurRadius, spreadRadius).
    static QPixmap shadow(QSize boxSize, qreal cornerRadius, qreal blurRadius, qreal spreadRadius,
                          const QColor &color);
    static int marginFor(qreal blurRadius, qreal spreadRadius);
    // How many shadows have been rendered (not served from the cache).
    static int renderCount();
    static void clear();
};
