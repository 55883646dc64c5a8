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
    if (AppFonts::load() > 0 && QGuiApplication::instance())
        QGuiApplication::setFont(AppFonts::poppins(QFont::Normal, QGuiApplication::font().pointSizeF()));
    ThemeCustomizer::setColourSetsUpdater(&AdminTheme::setTheme);
}
