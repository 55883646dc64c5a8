#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// One of the console's interface languages.
class Language {
public:
    Language(QLocale::Language language, bool rightToLeft, QString name);

    QLocale locale;
    bool isRTL = false;
    QString languageName;

    // The two-letter code of the locale ("en", "ar", ...).
    QString code() const;
    Language clone() const { return *this; }
    QString toString() const;
    bool operator==(const Language &other) const = default;

    // The five languages in the order of the language selector; the first is the default.
    static const std::vector<Language> &languages();
    static QStringList getLanguagesCodes();
    static QList<QLocale> getLocales();
    // English when no language has this code.
    static const Language &getLanguageFromCode(const QString &code);
};
