#pragma once

// Puts a theme, a language and a text direction in force for page tests and
// grabs a page offscreen for a look.

#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace pagelook {

struct Look {
    const char *name;
    bool dark;
    bool rightToLeft;
};

inline const Look looks[] = {{"light", false, false}, {"dark", true, false}, {"arabic-rtl", false, true}};

inline void apply(const Look &look) {
    AppStyle::initMyStyle();
    auto &settings = ThemeCustomizer::instance();
    settings.theme = look.dark ? ThemeMode::dark : ThemeMode::light;
    settings.currentLanguage = Language::getLanguageFromCode(look.rightToLeft ? "ar" : "en");
    QCoro::waitFor(Translator::changeLanguage(settings.currentLanguage));
    AdminTheme::setTheme();
    AppTheme::updateTheme();
    AppTheme::setTextDirection(look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// Lays the page out at this width and its own height, and grabs it.
inline QImage grab(QWidget &page, int width) {
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(width, 200);
    page.show();
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    const int height = page.hasHeightForWidth() ? page.heightForWidth(width) : 0;
    page.resize(width, std::max({height, page.sizeHint().height(), page.minimumSizeHint().height()}));
    QCoreApplication::processEvents();
    return page.grab().toImage();
}

inline bool save(const QImage &shot, const QString &name) {
    const QString folder = qEnvironmentVariable("TXP_SCREENSHOT_DIR", QDir::currentPath() + "/screenshots");
    return QDir().mkpath(folder) && shot.save(folder + "/" + name + ".png");
}

// The class names of visible, enabled controls that a screen reader could not name.
inline QStringList unnamedControls(const QWidget &page) {
    QStringList unnamed;
    for (auto *control : page.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&page) || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
            continue;
        // A scroll area's viewport is read out through the area itself.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control->parentWidget());
            area && area->viewport() == control)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(control->metaObject()->className()) + "/" + control->objectName();
    }
    return unnamed;
}

} // namespace pagelook
