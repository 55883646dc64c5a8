#pragma once

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QPointer>

class AppNotifier;

// The application's own source of translations for the frame's locale
// handling. It yields no translation object: texts are always read through
// Translator; loading a locale switches the console's language.
class AppLocalizationsDelegate {
public:
    explicit AppLocalizationsDelegate(AppNotifier *notifier);

    // True when the locale's language is one of the console's languages.
    static bool isSupported(const QLocale &locale);
    // Changes the language (through the notifier) to the locale's language,
    // English when it is not one of the console's.
    QCoro::Task<void> load(QLocale locale) const;
    // The locale the frame settles on: the language of the first preferred
    // locale that is supported, otherwise the first language's locale.
    static QLocale resolve(const QList<QLocale> &preferred);

private:
    QPointer<AppNotifier> m_notifier;
};
