/*
 * Keeps the current language's texts in an optional hash and answers lookups from it. When a key
 * is not found, translate falls back to autoTranslate, which records the key in the LocalStorage
 * preferences and builds a text from the key itself. changeLanguage replaces the hash as a whole.
 */
#include "core/services/Translator.h"

#include "core/services/LanguageFile.h"
#include "core/services/LocalStorage.h"
#include "core/settings/Language.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>

#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(lcTranslator, "txp.translator")

} // namespace

std::optional<QHash<QString, QString>> &Translator::translations() {
    static std::optional<QHash<QString, QString>> map;
    return map;
}

QString &Translator::folder() {
    static QString path = QStringLiteral(":/assets/lang/");
    return path;
}

void Translator::setFolder(const QString &path) {
    // changeLanguage appends the file name directly, so the path must end in a slash: "/tmp/lang"
    // becomes "/tmp/lang/".
    folder() = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void Translator::reset() {
    translations().reset();
}

QString Translator::translate(const QString &key) {
    if (const auto &map = translations()) {
        if (const auto it = map->constFind(key); it != map->constEnd())
            return *it;
    }
    return autoTranslate(key);
}

QString Translator::autoTranslate(const QString &key) {
    at(key);
    return readableForm(key);
}

QString Translator::readableForm(const QString &key) {
    const auto parts = key.split(QLatin1Char('_'));
    QString readable;
    for (const auto &part : parts) {
        // Keys such as "a__b", "_a" or "" come back unchanged; this also keeps front() off an
        // empty string.
        if (part.isEmpty())
            return key;
        readable += part.front().toUpper() + part.mid(1) + QLatin1Char(' ');
    }
    // Each part added a trailing space; the last one goes.
    readable.chop(1);
    return readable;
}

void Translator::at(const QString &key) {
    const auto preferences = LocalStorage::preferences();
    // Before the store is opened nothing is recorded, but the caller still gets its readable text.
    if (!preferences)
        return;
    auto missing = preferences->value(QLatin1String(LocalStorage::kMissingTranslationsKey)).toStringList();
    // Stops duplicates, and spares a write each time the same key is looked up.
    if (missing.contains(key))
        return;
    missing.append(key);
    preferences->setValue(QLatin1String(LocalStorage::kMissingTranslationsKey), missing);
}

QCoro::Task<bool> Translator::changeLanguage(const Language &language) {
    const auto path = folder() + language.code() + QStringLiteral(".json");
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open " + path.toStdString() + ": " +
                                     file.errorString().toStdString());
        // The assignment happens only after decode returns, so a throw leaves the old map whole.
        translations() = LanguageFile::decode(file.readAll());
        co_return true;
    } catch (const std::exception &error) {
        qCWarning(lcTranslator) << "language file not loaded:" << error.what();
        co_return false;
    }
}
