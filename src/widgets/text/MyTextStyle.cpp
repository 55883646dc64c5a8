/*
 * Builds a TextStyle (font, colour, letter spacing) from a set of options. The presets take size,
 * weight and spacing from myTextTypeMetrics through optionsOf, adjust the options, and pass them
 * to getStyle, which settles what was left open.
 */
#include "widgets/text/MyTextStyle.h"

#include "helpers/theme/AdminTheme.h"
#include "widgets/text/MyTextType.h"

QString MyTextStyle::fontFamily() {
    return QStringLiteral("Poppins");
}

// Weights above 300 are drawn one step lighter: 500 gives 400, while 300 stays 300.
int MyTextStyle::faceWeight(int askedWeight) {
    constexpr int lightest = 300;
    return askedWeight <= lightest ? askedWeight : askedWeight - 100;
}

TextStyle MyTextStyle::getStyle(const Options &options) {
    TextStyle style;
    style.font.setFamily(fontFamily());
    // An explicit size wins over the base style's size; the fallback serves only when neither is
    // given.
    qreal size = fallbackFontSize;
    if (options.fontSize)
        size = *options.fontSize;
    else if (options.base)
        size = options.base->font.pixelSize();
    style.font.setPixelSize(qRound(size));
    style.font.setWeight(QFont::Weight(faceWeight(options.fontWeight)));
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, options.letterSpacing);
    style.letterSpacing = options.letterSpacing;
    style.font.setWordSpacing(options.wordSpacing);
    style.color = options.color.value_or(AdminTheme::content().onBackground);
    // The alpha replaces the one the colour came with, and xMuted wins when both flags are set.
    if (options.xMuted)
        style.color.setAlpha(xMutedAlpha);
    else if (options.muted)
        style.color.setAlpha(mutedAlpha);
    return style;
}

namespace {
MyTextStyle::Options optionsOf(MyTextType type) {
    const auto metrics = myTextTypeMetrics(type);
    MyTextStyle::Options options;
    options.fontSize = metrics.fontSize;
    options.fontWeight = metrics.fontWeight;
    options.letterSpacing = metrics.letterSpacing;
    return options;
}
} // namespace

TextStyle MyTextStyle::titleSmall(std::optional<QColor> color, std::optional<qreal> fontSize) {
    auto options = optionsOf(MyTextType::titleSmall);
    options.color = color;
    // An absent size must not overwrite the one from the metrics.
    if (fontSize)
        options.fontSize = fontSize;
    return getStyle(options);
}

TextStyle MyTextStyle::bodyMedium() {
    return getStyle(optionsOf(MyTextType::bodyMedium));
}

TextStyle MyTextStyle::bodySmall() {
    auto options = optionsOf(MyTextType::bodySmall);
    options.xMuted = true;
    return getStyle(options);
}
