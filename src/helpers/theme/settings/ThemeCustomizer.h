#pragma once

#include "helpers/theme/settings/ThemeMode.h"

#include <QString>

#include <functional>
#include <vector>

// The process-wide theme settings: language, theme mode and whether the left
// bar is condensed. Only the theme mode is stored.
class ThemeCustomizer {
public:
    using Listener = std::function<void(const ThemeCustomizer &oldSettings, const ThemeCustomizer &newSettings)>;

    QString languageCode = QStringLiteral("en");
    ThemeMode theme = ThemeMode::light;
    bool leftBarCondensed = false;

    static ThemeCustomizer &instance();
    static ThemeCustomizer &oldInstance();

    ThemeCustomizer clone() const { return *this; }
    QString toString() const;

    // {"theme":"<mode>"}
    QString toJSON() const;
    // Installs fresh default settings as the current ones, with the theme
    // mode from the stored text when it names one exactly; light otherwise.
    static ThemeCustomizer &fromJSON(const QString &text);

    static int addListener(Listener listener);
    static void removeListener(int id);
    static void notify();

private:
    struct ListenerEntry {
        int id;
        Listener listener;
    };
    static std::vector<ListenerEntry> &listeners();
};
