/*
 * Turns a set of options into a finished font and colour. getStyle does the work, while the named
 * styles fill its options from the type scale and pass them on. Fonts come from a process-wide
 * cache keyed by face weight, so a style built before the faces can be read keeps its fallback
 * font until resetFontStyles has run and the style is built again.
 */
#include "ui/kit/text/MyTextStyle.h"

#include "ui/kit/text/MyTextType.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"

#include <QHash>

namespace {
// The console font per face weight. Each face registers under its own family,
// so the font is looked up once per weight and kept until the styles are reset.
QHash<int, QFont> &fontsByFace() {
    static QHash<int, QFont> fonts;
    return fonts;
}

QFont fontOfFace(int faceWeight) {
    auto &fonts = fontsByFace();
    const auto found = fonts.constFind(faceWeight);
    if (found != fonts.constEnd())
        return *found;
    // The size of 12 points does not last: getStyle sets a pixel size on its own copy, which
    // leaves the cached font as it was.
    return *fonts.insert(faceWeight, AppFonts::poppins(QFont::Weight(faceWeight), 12));
}
} // namespace

QString MyTextStyle::fontFamily() {
    return QString::fromLatin1(AppFonts::kPoppins);
}

void MyTextStyle::resetFontStyles() {
    fontsByFace().clear();
}

int MyTextStyle::faceWeight(int askedWeight) {
    constexpr int lightest = 300;
    return askedWeight <= lightest ? askedWeight : askedWeight - 100;
}

TextStyle MyTextStyle::getStyle(const Options &options) {
    TextStyle style;
    style.font = fontOfFace(faceWeight(options.fontWeight));
    // An explicit size wins, then the base's, then the fallback. The base gives nothing but its
    // pixel size, so its font must have been sized in pixels: QFont reports -1 for one sized in
    // points.
    qreal size = fallbackFontSize;
    if (options.fontSize)
        size = *options.fontSize;
    else if (options.base)
        size = options.base->font.pixelSize();
    style.font.setPixelSize(qRound(size));
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, options.letterSpacing);
    style.letterSpacing = options.letterSpacing;
    style.font.setWordSpacing(options.wordSpacing);
    // The theme colour is read now and stored, so a finished style does not follow a later theme
    // change.
    style.color = options.color.value_or(AdminTheme::content().onBackground);
    // xMuted wins when both flags are set. The alpha is replaced, not scaled: a colour with alpha
    // 100 comes out at 160.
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
