#pragma once

// The style set-up run at start-up, and the shared corner radii and spacing.
class AppStyle {
public:
    static constexpr int containerRadius = 4;
    static constexpr int cardRadius = 4;
    static constexpr int buttonRadius = 4;
    // The standard side spacing of pages and the grid.
    static constexpr int sideSpacing = 24;
    // The outer padding of every page.
    static constexpr int pagePadding = 24;

    // initMyStyle, then the colour sets of the current theme mode.
    static void init();
    // Installs the fonts and makes Poppins the application font; puts the
    // button label style under the style sheet; resets the
    // kit's text styles and its shared constants (radii, side spacing, the
    // breadcrumb home item); makes the colour sets follow every later theme
    // change.
    static void initMyStyle();
};
