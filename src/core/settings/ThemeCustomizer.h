#pragma once

#include "core/settings/Language.h"
#include "core/settings/ThemeMode.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class AppNotifier;

// The process-wide theme settings: language, theme mode and whether the left
// bar is condensed. Only the theme mode is stored. Every change goes through
// the static operations below, which recolour the interface, rebuild the
// frame, store the mode and tell the listeners (the live controllers).
class ThemeCustomizer {
public:
    using Listener =
        std::function<void(const ThemeCustomizer &oldSettings, const ThemeCustomizer &newSettings)>;

    Language currentLanguage = Language::languages().front();
    ThemeMode theme = ThemeMode::light;
    bool leftBarCondensed = false;

    static ThemeCustomizer &instance();
    // The settings before the last theme or language change; fresh defaults
    // until the first one.
    static ThemeCustomizer &oldInstance();

    ThemeCustomizer clone() const { return *this; }
    QString toString() const;

    // {"theme":"<mode>"}
    QString toJSON() const;
    // Installs fresh default settings as the current ones, with the theme
    // mode from the stored text when it names one exactly; light otherwise.
    static ThemeCustomizer &fromJSON(const QString &text);

    // Applies the current language (loads its translations). Run once at start-up.
    static QCoro::Task<void> init();
    static void setTheme(ThemeMode mode);
    // Does not copy the settings into oldInstance first: listeners compare
    // with the settings before the last theme or language change.
    static void toggleLeftBarCondensed();
    // Gives whether the language file loaded; the language is current either way.
    static QCoro::Task<bool> changeLanguage(const Language &language);
    // Calls every listener with (oldInstance, instance), in the order added.
    static void notify();

    static int addListener(Listener listener);
    static void removeListener(int id);

    // The frame makes its notifier known once it has been built; before that a
    // change recolours and tells the listeners but rebuilds and stores nothing.
    static void setAppNotifier(AppNotifier *notifier);
    // The frame's notifier; null before the frame has made it known.
    static AppNotifier *currentAppNotifier();
    // The interface layer owns the colour sets and installs how they follow
    // the mode (this library has no widgets).
    static void setColourSetsUpdater(std::function<void()> updater);

private:
    struct ListenerEntry {
        int id;
        Listener listener;
    };
    static std::vector<ListenerEntry> &listeners();
    static QPointer<AppNotifier> &appNotifier();
    static std::function<void()> &colourSetsUpdater();
    static void applyChange();
};
