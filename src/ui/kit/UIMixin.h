#pragma once

#include <QString>

// Input borders shared by screens and components: an outline with corner
// radius 4 in the on-background colour at alpha 80, in the primary colour
// when focused.
class UIMixin {
public:
    static constexpr int inputRadius = 4;
    static constexpr int outlineAlpha = 80;
    static constexpr int inputPadding = 8;

    // A style sheet for QLineEdit with both borders.
    static QString lineEditStyleSheet();
};
