/*
 * Picks between two fixed opaque colours by the theme mode read at each call, so a colour kept by
 * the caller does not follow a later theme change.
 */
#include "widgets/KitColors.h"

#include "helpers/theme/settings/ThemeCustomizer.h"

bool KitColors::darkTheme() {
    return ThemeCustomizer::instance().theme != ThemeMode::light;
}

QColor KitColors::card() {
    return QColor::fromRgba(darkTheme() ? 0xFF1B1B1C : 0xFFFFFFFF);
}

QColor KitColors::divider() {
    return QColor::fromRgba(darkTheme() ? 0xFF393A41 : 0xFFDDDDDD);
}

QColor KitColors::shadow() {
    return Qt::black;
}

QColor KitColors::pageBackground() {
    return QColor::fromRgba(darkTheme() ? 0xFF262729 : 0xFFF5F5F5);
}
