#pragma once

#include <QColor>
#include <QString>

// A colour at an alpha (0 to 255) as a style sheet writes it.
inline QString cssRgba(const QColor &color, int alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(alpha);
}
