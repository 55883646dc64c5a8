#include "core/services/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    std::unique_ptr<QTranslator> translator;
    QString code = QStringLiteral("en");
};

Installed &installed() {
    static Installed state;
    return state;
}

} // namespace

QString QtTranslations::folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString QtTranslations::current() {
    return installed().code;
}

bool QtTranslations::use(const QString &languageCode) {
    Installed &state = installed();
    auto next = std::make_unique<QTranslator>();
    // English is Qt's own language: nothing to load.
    const bool found =
        languageCode != u"en" && next->load(QStringLiteral("qtbase_") + languageCode, folder());
    // Installed before the old one goes, so that widgets retranslate once
    // into the new language rather than through English.
    if (found)
        QCoreApplication::installTranslator(next.get());
    if (state.translator)
        QCoreApplication::removeTranslator(state.translator.get());
    state.translator = found ? std::move(next) : nullptr;
    state.code = found ? languageCode : QStringLiteral("en");
    return found;
}
