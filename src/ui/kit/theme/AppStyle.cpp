#include "ui/kit/theme/AppStyle.h"

#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/MyConstant.h"
#include "ui/kit/text/MyTextStyle.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/ButtonLabelStyle.h"

#include <QApplication>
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
    // Once for the process: the style sheet, set later, wraps this style.
    static bool styled = false;
    if (!styled && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setStyle(new ButtonLabelStyle);
        styled = true;
    }
    // Styles built before the faces were registered would keep the fallback font.
    MyTextStyle::resetFontStyles();
    auto &constant = MyConstant::constant();
    constant = MyConstantData{};
    constant.containerRadius = containerRadius;
    constant.cardRadius = cardRadius;
    constant.buttonRadius = buttonRadius;
    constant.sideSpacing = sideSpacing;
    ThemeCustomizer::setColourSetsUpdater(&AdminTheme::setTheme);
}
