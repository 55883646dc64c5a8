#pragma once

#include <QColor>
#include <QFont>

#include <optional>

// A resolved text style: the font (family, size, face, spacings) and colour.
struct TextStyle {
    QFont font;
    QColor color;
    // As asked: the font keeps letter spacing in 1/64 pixel steps.
    qreal letterSpacing = 0;
};

// Builds text styles in the console font. Weights are asked by number and
// mapped to a face one step lighter (see faceWeight).
class MyTextStyle {
public:
    struct Options {
        std::optional<QColor> color;
        std::optional<qreal> fontSize;
        int fontWeight = 500;
        qreal letterSpacing = 0.15;
        bool muted = false;
        bool xMuted = false;
        qreal wordSpacing = 0;
        std::optional<TextStyle> base;
    };

    static constexpr qreal fallbackFontSize = 40;
    static constexpr int mutedAlpha = 200;
    static constexpr int xMutedAlpha = 160;

    static QString fontFamily();
    // Forgets the fonts looked up so far, so that styles built afterwards use
    // the faces registered since (the style set-up calls it after loading them).
    static void resetFontStyles();
    // 400 -> 300, 500 -> 400, ... 900 -> 800; 100, 200 and 300 stay.
    static int faceWeight(int askedWeight);

    static TextStyle getStyle(const Options &options);
    static TextStyle titleSmall(std::optional<QColor> color = {}, std::optional<qreal> fontSize = {});
    static TextStyle bodyMedium();
    static TextStyle bodySmall();
};
