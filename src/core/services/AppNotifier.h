#pragma once

#include <QCoroTask>
#include <QObject>

class Language;
class ThemeCustomizer;

// Created once at start-up; when it notifies, the application frame rebuilds
// with the current theme and language. The interface layer follows its
// themeUpdated and textDirectionChanged signals to restyle the application.
class AppNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyListeners() { Q_EMIT changed(); }

    // Puts the theme of the settings' mode in force, rebuilds the frame and
    // stores the settings.
    void updateTheme(const ThemeCustomizer &settings);
    // Switches the text direction for the language, makes it current with
    // its translations, then rebuilds the frame.
    QCoro::Task<void> changeLanguage(Language language);

Q_SIGNALS:
    void changed();
    void themeUpdated();
    void textDirectionChanged(Qt::LayoutDirection direction);
    // The translations of a new language are in force; the frame rebuilds next.
    void languageChanged();
};
