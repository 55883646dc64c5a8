#pragma once

#include <QImage>
#include <QString>

// Puts the application in one appearance (theme mode, text direction) and
// renders the whole gallery page at a fixed width.
class GalleryScreenshots {
public:
    struct Appearance {
        QString name;
        bool dark = false;
        bool rightToLeft = false;
    };

    static constexpr int pageWidth = 1280;

    static void apply(const Appearance &appearance);
    static QImage capture(const Appearance &appearance);
};
