#pragma once

#include <QFont>
#include <QString>

// Icons of the line-icon font by name ("lni-search-1", "lni-moon-half-right-5").
// The names come with the font package, so they are read from it once.
class LineIcons {
public:
    // The icon's character, or an empty text when the name is unknown or the
    // font package is missing.
    static QString glyph(const QString &name);
    // The icon font at the given pixel size (icons are sized in pixels).
    static QFont font(int pixelSize);
};
