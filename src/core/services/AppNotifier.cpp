/*
 * Turns theme and language changes into signals for the interface, and has the theme stored after
 * the signals.
 */
#include "core/services/AppNotifier.h"

#include "core/services/LocalStorage.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"

#include <QPointer>

void AppNotifier::updateTheme(const ThemeCustomizer &settings) {
    Q_EMIT themeUpdated();
    notifyListeners();
    LocalStorage::setCustomizer(settings);
}

QCoro::Task<void> AppNotifier::changeLanguage(Language language) {
    // The object may be destroyed while the load is awaited, so the guard is checked before
    // anything more is emitted.
    const QPointer<AppNotifier> self(this);
    Q_EMIT textDirectionChanged(language.isRTL ? Qt::RightToLeft : Qt::LeftToRight);
    co_await ThemeCustomizer::changeLanguage(language);
    if (!self)
        co_return;
    Q_EMIT languageChanged();
    notifyListeners();
}
