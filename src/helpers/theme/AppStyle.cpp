#include "helpers/theme/AppStyle.h"

#include "helpers/theme/AdminTheme.h"
#include "helpers/theme/AppFonts.h"
#include "helpers/theme/ButtonLabelStyle.h"
#include "helpers/theme/settings/ThemeCustomizer.h"
#include "widgets/MyConstant.h"
#include "widgets/text/MyTextStyle.h"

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
