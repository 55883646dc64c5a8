#pragma once

#include <QColor>

// Colours of the application theme that the kit paints with, beside the
// AdminTheme content set: card, divider and shadow colours of the light and
// dark themes, chosen by the current theme mode (every mode but light uses the
// dark theme).
class KitColors {
public:
    static QColor card();
    static QColor divider();
    static QColor shadow();
    static QColor pageBackground();
    static bool darkTheme();
};
