/*
 * Ties each controller to the theme settings for its whole lifetime and turns relevant changes,
 * like direct calls of refresh, into the one refreshed signal.
 */
#include "controllers/MyController.h"

#include "helpers/theme/settings/ThemeCustomizer.h"

MyController::MyController(QObject *parent)
    : QObject(parent) {
    // Removed in the destructor, so the listener never outlives `this`.
    m_themeListener = ThemeCustomizer::addListener(
        [this](const ThemeCustomizer &oldSettings, const ThemeCustomizer &newSettings) {
            if (themeOrLanguageChanged(oldSettings, newSettings))
                refresh();
        });
}

MyController::~MyController() {
    ThemeCustomizer::removeListener(m_themeListener);
}

void MyController::refresh(const QStringList &tags) {
    Q_EMIT refreshed(tags);
}

bool MyController::themeOrLanguageChanged(const ThemeCustomizer &oldSettings,
                                          const ThemeCustomizer &newSettings) {
    // Languages are compared by name alone. Changes to other settings give false, so they cause no
    // rebuild.
    return oldSettings.theme != newSettings.theme ||
           oldSettings.currentLanguage.languageName != newSettings.currentLanguage.languageName;
}
