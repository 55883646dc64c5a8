/*
 * Announces theme and language changes as signals, then has the listeners rebuild.
 */
#include "helpers/services/AppNotifier.h"

#include "helpers/services/LocalStorage.h"
#include "helpers/theme/settings/Language.h"
#include "helpers/theme/settings/ThemeCustomizer.h"

#include <QPointer>

void AppNotifier::updateTheme(const ThemeCustomizer &settings) {
    Q_EMIT themeUpdated();
    notifyListeners();
    LocalStorage::setCustomizer(settings);
}

QCoro::Task<void> AppNotifier::changeLanguage(Language language) {
    // This object may be destroyed while the task waits, so the guard is checked before anything
    // of it is used again.
    const QPointer<AppNotifier> self(this);
    Q_EMIT textDirectionChanged(language.isRTL ? Qt::RightToLeft : Qt::LeftToRight);
    co_await ThemeCustomizer::changeLanguage(language);
    if (!self)
        co_return;
    Q_EMIT languageChanged();
    notifyListeners();
}
