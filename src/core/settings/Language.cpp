/*
 * Holds the fixed table of interface languages and the lookups over it. The table is built once
 * and handed out by reference, so what getLanguageFromCode returns stays valid after the call.
 */
#include "core/settings/Language.h"

Language::Language(QLocale::Language language, bool rightToLeft, QString name)
    : locale(language)
    , isRTL(rightToLeft)
    , languageName(std::move(name)) {}

QString Language::code() const {
    // QLocale(QLocale::Language) fills in a territory; the code is the language part only.
    return QLocale::languageToCode(locale.language());
}

QString Language::toString() const {
    return QStringLiteral("Language{locale: %1, isRTL: %2, languageName: %3}")
        .arg(code(), isRTL ? QStringLiteral("true") : QStringLiteral("false"), languageName);
}

// The order carries meaning: the first entry is also the fallback for unknown codes and
// unsupported locales, so the table must not be empty.
const std::vector<Language> &Language::languages() {
    static const std::vector<Language> all{
        {QLocale::English, false, QStringLiteral("English")}, {QLocale::Hindi, false, QStringLiteral("हिंदी")},
        {QLocale::Spanish, false, QStringLiteral("Español")}, {QLocale::Arabic, true, QStringLiteral("عربي")},
        {QLocale::French, false, QStringLiteral("Français")},
    };
    return all;
}

QStringList Language::getLanguagesCodes() {
    QStringList codes;
    for (const auto &language : languages())
        codes.append(language.code());
    return codes;
}

QList<QLocale> Language::getLocales() {
    QList<QLocale> locales;
    for (const auto &language : languages())
        locales.append(language.locale);
    return locales;
}

const Language &Language::getLanguageFromCode(const QString &code) {
    for (const auto &language : languages()) {
        // The comparison is exact: "fr" finds French, while "fr_CA" or "FR" ends at the first
        // language.
        if (language.code() == code)
            return language;
    }
    return languages().front();
}
