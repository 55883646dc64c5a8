/*
 * Holds the current and the old settings as two process-wide objects, reads and writes the theme
 * mode as JSON, and calls the registered listeners. notify() passes both objects as they stand, so
 * they have to be up to date before it is called.
 */
#include "helpers/theme/settings/ThemeCustomizer.h"

#include "helpers/services/JSONDecoder.h"

#include <nlohmann/json.hpp>

ThemeCustomizer &ThemeCustomizer::instance() {
    static ThemeCustomizer current;
    return current;
}

ThemeCustomizer &ThemeCustomizer::oldInstance() {
    static ThemeCustomizer old;
    return old;
}

QString ThemeCustomizer::toString() const { return QStringLiteral("ThemeCustomizer{theme: %1}").arg(themeModeName(theme)); }

QString ThemeCustomizer::toJSON() const {
    nlohmann::ordered_json json;
    json["theme"] = themeModeName(theme).toStdString();
    return QString::fromStdString(json.dump());
}

ThemeCustomizer &ThemeCustomizer::fromJSON(const QString &text) {
    ThemeCustomizer &current = instance();
    // The language and the left bar go back to their defaults as well, because the text carries
    // only the theme mode.
    current = ThemeCustomizer{};
    if (!text.trimmed().isEmpty()) {
        const JSONDecoder decoder(text);
        current.theme = decoder.getEnum<ThemeMode>(QStringLiteral("theme"), themeModeFromName, ThemeMode::light);
    }
    return current;
}

std::vector<ThemeCustomizer::ListenerEntry> &ThemeCustomizer::listeners() {
    static std::vector<ListenerEntry> all;
    return all;
}

int ThemeCustomizer::addListener(Listener listener) {
    // Ids count up from 1 and are not handed out again, so removing an old id twice does nothing.
    static int nextId = 0;
    listeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void ThemeCustomizer::removeListener(int id) {
    std::erase_if(listeners(), [id](const ListenerEntry &entry) { return entry.id == id; });
}

void ThemeCustomizer::notify() {
    // A listener may remove itself while being called, so walk a copy.
    const auto snapshot = listeners();
    // Because of the copy, a listener removed by an earlier one is still called in this round, and
    // one added now waits for the next.
    for (const auto &entry : snapshot)
        entry.listener(oldInstance(), instance());
}
