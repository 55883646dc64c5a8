#pragma once

#include <QColor>

// The colour sets of the left bar, the top bar and the page content. The dark
// sets apply only in the dark mode; light and system modes use the light ones.
class AdminTheme {
public:
    struct LeftBar {
        QColor background, onBackground, labelColor, activeItemColor, activeItemBackground;
    };
    struct TopBar {
        QColor background, onBackground;
    };
    struct Content {
        QColor background, onBackground, primary, onPrimary, secondary, success, danger;
    };

    // Picks the sets for the current theme mode of ThemeCustomizer.
    static void setTheme();

    static const LeftBar &leftBar() { return state().leftBar; }
    static const TopBar &topBar() { return state().topBar; }
    static const Content &content() { return state().content; }
    // The primary colour for texts, icons and outlines drawn on the page or a
    // card: the content primary, lightened on the dark content background,
    // where the primary itself is too faint to read.
    static QColor primaryOnSurface();

private:
    struct Sets {
        LeftBar leftBar;
        TopBar topBar;
        Content content;
    };
    static Sets &state();
};
