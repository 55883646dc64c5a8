/*
 * Holds the process-wide theme and language settings and spreads their changes. Theme and side bar
 * changes go through applyChange, which runs the colour updater, then the notifier, then the
 * listeners. A language change takes another path: changeLanguage only loads the texts, and
 * AppNotifier::changeLanguage, which awaits it, sends the signals.
 */
#include "core/settings/ThemeCustomizer.h"

#include "core/services/AppNotifier.h"
#include "core/services/JSONDecoder.h"
#include "core/services/QtTranslations.h"
#include "core/services/Translator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

ThemeCustomizer &ThemeCustomizer::instance() {
    static ThemeCustomizer current;
    return current;
}

ThemeCustomizer &ThemeCustomizer::oldInstance() {
    static ThemeCustomizer old;
    return old;
}

QString ThemeCustomizer::toString() const {
    return QStringLiteral("ThemeCustomizer{theme: %1}").arg(themeModeName(theme));
}

// Stores the theme mode alone; the language and the side bar state are not written.
QString ThemeCustomizer::toJSON() const {
    nlohmann::ordered_json json;
    json["theme"] = themeModeName(theme).toStdString();
    return QString::fromStdString(json.dump());
}

ThemeCustomizer &ThemeCustomizer::fromJSON(const QString &text) {
    ThemeCustomizer &current = instance();
    // Starting from defaults means that empty or unreadable text gives the light theme. It also
    // resets the language and side bar state, and no listener is told.
    current = ThemeCustomizer{};
    if (!text.trimmed().isEmpty()) {
        const JSONDecoder decoder(text);
        current.theme =
            decoder.getEnum<ThemeMode>(QStringLiteral("theme"), themeModeFromName, ThemeMode::light);
    }
    return current;
}

QCoro::Task<void> ThemeCustomizer::init() {
    const Language language = instance().currentLanguage;
    co_await changeLanguage(language);
}

void ThemeCustomizer::setTheme(ThemeMode mode) {
    // Copied before the change, because listeners receive both the old and the new settings.
    oldInstance() = instance().clone();
    instance().theme = mode;
    applyChange();
}

void ThemeCustomizer::toggleLeftBarCondensed() {
    instance().leftBarCondensed = !instance().leftBarCondensed;
    applyChange();
}

// The language is a reference used by a coroutine, so the caller must keep it alive until the task
// finishes; AppNotifier does so with its by-value parameter.
QCoro::Task<bool> ThemeCustomizer::changeLanguage(const Language &language) {
    oldInstance() = instance().clone();
    instance().currentLanguage = language;
    QtTranslations::use(language.code());
    const bool loaded = co_await Translator::changeLanguage(language);
    co_return loaded;
}

void ThemeCustomizer::applyChange() {
    // Runs first, so that what the updater sets is in place when the notifier makes the interface
    // restyle.
    if (const auto &updater = colourSetsUpdater())
        updater();
    if (const auto &notifier = appNotifier())
        notifier->updateTheme(instance());
    notify();
}

void ThemeCustomizer::notify() {
    // A listener may remove itself or another one (a refresh can close a
    // controller), so walk the ids and call only those still registered.
    std::vector<int> ids;
    for (const auto &entry : listeners())
        ids.push_back(entry.id);
    for (const int id : ids) {
        // Looked up afresh for each id, since a listener that adds or removes entries can
        // invalidate iterators. Listeners added during the walk are first called at the next
        // change.
        const auto &all = listeners();
        const auto it =
            std::find_if(all.begin(), all.end(), [id](const ListenerEntry &entry) { return entry.id == id; });
        if (it == all.end())
            continue;
        const Listener listener = it->listener; // the entry may go while it runs
        listener(oldInstance(), instance());
    }
}

std::vector<ThemeCustomizer::ListenerEntry> &ThemeCustomizer::listeners() {
    static std::vector<ListenerEntry> all;
    return all;
}

int ThemeCustomizer::addListener(Listener listener) {
    static int nextId = 0;
    // Ids start at 1 and count up without reuse, so an old id cannot remove a later listener.
    listeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void ThemeCustomizer::removeListener(int id) {
    std::erase_if(listeners(), [id](const ListenerEntry &entry) { return entry.id == id; });
}

QPointer<AppNotifier> &ThemeCustomizer::appNotifier() {
    // Becomes null when the notifier is destroyed, and applyChange then skips it.
    static QPointer<AppNotifier> notifier;
    return notifier;
}

void ThemeCustomizer::setAppNotifier(AppNotifier *notifier) {
    appNotifier() = notifier;
}

std::function<void()> &ThemeCustomizer::colourSetsUpdater() {
    static std::function<void()> updater;
    return updater;
}

void ThemeCustomizer::setColourSetsUpdater(std::function<void()> updater) {
    colourSetsUpdater() = std::move(updater);
}

AppNotifier *ThemeCustomizer::currentAppNotifier() {
    return appNotifier();
}
