#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <optional>

class Language;

// Looks interface texts up by key in the current language. A key without a
// translation shows in a readable form made from the key and is recorded in
// the preferences under "test_tr" for the developers.
class Translator {
public:
    static QString translate(const QString &key);
    // "create_platform_user" -> "Create Platform User"; the key itself when a
    // part between underscores is empty. Records the key as missing.
    static QString autoTranslate(const QString &key);
    static QString readableForm(const QString &key);
    // Adds the key to the stored missing-key list once.
    static void at(const QString &key);
    // Loads and installs the language's file; on failure logs, keeps the
    // previous translations and gives false.
    static QCoro::Task<bool> changeLanguage(const Language &language);

    static bool hasTranslations() { return translations().has_value(); }
    // Where the language files live (":/assets/lang/" unless a test moves it).
    static void setFolder(const QString &folder);
    // Forgets the translations (tests start over).
    static void reset();

private:
    static std::optional<QHash<QString, QString>> &translations();
    static QString &folder();
};
