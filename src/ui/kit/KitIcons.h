#pragma once

#include <QColor>
#include <QIcon>

// The few line icons the kit draws itself, from small hand-written SVG, in
// the colour asked for.
class KitIcons {
public:
    enum class Kind { edit, save, close, chevronLeft, chevronRight, search, plus, arrowForward, tag };
    static QIcon icon(Kind kind, const QColor &color, int size = 18);
};
