#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class AppNotifier;

// The two full application appearances (palette and style sheet) and the
// text direction. The dark appearance is in force for every mode other than
// light, system included.
class AppTheme {
public:
    struct Appearance {
        bool dark = false;
        QColor pageBackground, cardColor, appBarBackground, divider, onBackground;
        // Thumb of a switch that is on, and of one that is off.
        QColor switchThumbOn, switchThumbOff;
        QPalette palette;
        QString styleSheet;
    };

    static const Appearance &lightTheme();
    static const Appearance &darkTheme();
    // The appearance in force (light until updateTheme picks one).
    static const Appearance &theme();
    static QColor primaryColor() { return QColor::fromRgba(0xFF006784); }
    static Qt::LayoutDirection textDirection();

    // Puts in force the appearance of the current theme mode and applies it
    // to the running application, if any.
    static void updateTheme();
    // Sets the direction of the whole application.
    static void setTextDirection(Qt::LayoutDirection direction);
    // Tells every widget that the language changed (QEvent::LanguageChange),
    // at once, so that texts kept by the widgets themselves follow it.
    static void announceLanguage();
    // Restyles and turns the application whenever the notifier says so.
    static void follow(AppNotifier *notifier);

private:
    static const Appearance *&current();
};
