#pragma once

#include <QCoroTask>
#include <QSettings>

#include <memory>

class ThemeCustomizer;

// The preferences store: opened at start-up, restores the stored theme and
// stores it again on every change.
class LocalStorage {
public:
    static constexpr auto kThemeCustomizerKey = "theme_customizer";
    static constexpr auto kMissingTranslationsKey = "test_tr";

    static QCoro::Task<void> init(std::shared_ptr<QSettings> preferences = {});
    static void initData();
    // Throws std::logic_error when init() has not run.
    static void setCustomizer(const ThemeCustomizer &settings);
    static std::shared_ptr<QSettings> preferences();
    // Forgets the store (tests start over with it).
    static void reset();

private:
    static std::shared_ptr<QSettings> &store();
};
