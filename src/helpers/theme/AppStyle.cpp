#include "helpers/theme/AppStyle.h"

#include "helpers/theme/AdminTheme.h"
#include "helpers/theme/AppFonts.h"
#include "helpers/theme/settings/ThemeCustomizer.h"

#include <QGuiApplication>

void AppStyle::init() {
    initMyStyle();
    AdminTheme::setTheme();
}

void AppStyle::initMyStyle() {
    // Registering a face twice would list it twice; the faces stay for the process.
    static const int faces = AppFonts::load();
    if (faces > 0 && QGuiApplication::instance())
        QGuiApplication::setFont(AppFonts::poppins(QFont::Normal, QGuiApplication::font().pointSizeF()));
    ThemeCustomizer::setColourSetsUpdater(&AdminTheme::setTheme);
}
