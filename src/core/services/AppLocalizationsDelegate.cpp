/*
 * Matches the frame's locales to the console's languages by language code alone, so the territory
 * plays no part: a preference list of de_DE, fr_CA settles on French. Loading hands the matched
 * language to the notifier, which does the actual switching.
 */
#include "core/services/AppLocalizationsDelegate.h"

#include "core/services/AppNotifier.h"
#include "core/settings/Language.h"

namespace {

QString languageCode(const QLocale &locale) {
    return QLocale::languageToCode(locale.language());
}

} // namespace

AppLocalizationsDelegate::AppLocalizationsDelegate(AppNotifier *notifier)
    : m_notifier(notifier) {}

bool AppLocalizationsDelegate::isSupported(const QLocale &locale) {
    return Language::getLanguagesCodes().contains(languageCode(locale));
}

QCoro::Task<void> AppLocalizationsDelegate::load(QLocale locale) const {
    // The QPointer is null once the notifier is destroyed; loading then does nothing.
    if (!m_notifier)
        co_return;
    const Language language = Language::getLanguageFromCode(languageCode(locale));
    co_await m_notifier->changeLanguage(language);
}

QLocale AppLocalizationsDelegate::resolve(const QList<QLocale> &preferred) {
    for (const auto &locale : preferred) {
        if (isSupported(locale))
            return Language::getLanguageFromCode(languageCode(locale)).locale;
    }
    return Language::languages().front().locale;
}
