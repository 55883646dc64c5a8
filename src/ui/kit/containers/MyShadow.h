#pragma once

#include <QPointF>

#include <cmath>

enum class MyShadowPosition { bottom, bottomRight, centerRight };

// A card shadow derived from one elevation: spread e / 8, blur 2 e, alpha 25,
// offset by position.
struct MyShadow {
    static constexpr int alpha = 25;

    qreal elevation = 0.5;
    MyShadowPosition position = MyShadowPosition::bottom;

    qreal spreadRadius() const { return elevation / 8; }
    qreal blurRadius() const { return 2 * elevation; }
    QPointF offset() const {
        switch (position) {
        case MyShadowPosition::bottomRight:
            return {elevation, elevation};
        case MyShadowPosition::centerRight:
            return {elevation, elevation / 4};
        case MyShadowPosition::bottom:
            break;
        }
        return {0, elevation};
    }
    // How far the shadow can reach beyond its box, in whole pixels.
    int extent() const {
        const QPointF shift = offset();
        return int(
            std::ceil(blurRadius() + spreadRadius() + std::max(std::abs(shift.x()), std::abs(shift.y()))));
    }
};
