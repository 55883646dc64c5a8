/*
 * Builds the colour sets for light or dark and keeps those in force in one static object. setTheme
 * overwrites that object in place, so references handed out by the accessors stay valid and show
 * the new colours, while copied colours do not change. Until setTheme first runs, the light sets
 * apply.
 */
#include "ui/kit/theme/AdminTheme.h"

#include "core/settings/ThemeCustomizer.h"

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores: 0x14006784
// must stay at alpha 20 of 255, not turn opaque.
QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

AdminTheme::LeftBar leftBarSet(bool dark) {
    if (dark)
        return {argb(0xFF282C32), argb(0xFFDCDCDC), argb(0xFF879BAF), argb(0xFFFFFFFF), argb(0xFF363C44)};
    return {argb(0xFFFFFFFF), argb(0xFF313A46), argb(0xFF6C757D), argb(0xFF006784), argb(0x14006784)};
}

AdminTheme::TopBar topBarSet(bool dark) {
    if (dark)
        return {argb(0xFF2C3036), argb(0xFFDCDCDC)};
    return {argb(0xFFFFFFFF), argb(0xFF313A46)};
}

AdminTheme::Content contentSet(bool dark) {
    const auto background = dark ? argb(0xFF343A40) : argb(0xFFFAFBFE);
    const auto onBackground = dark ? argb(0xFFF1F1F2) : argb(0xFF313A46);
    return {background,       onBackground,     argb(0xFF006784), argb(0xFFFFFFFF),
            argb(0xFF6C757D), argb(0xFF198754), argb(0xFFDC3545)};
}

} // namespace

AdminTheme::Sets &AdminTheme::state() {
    static Sets sets{leftBarSet(false), topBarSet(false), contentSet(false)};
    return sets;
}

QColor AdminTheme::primaryOnSurface() {
    constexpr int darkSurfaceLighter = 190;
    const auto &colors = content();
    // The dark background 0xFF343A40 has lightness 58 and the light one 252, so 128 tells them
    // apart. lighter(190) multiplies the HSV value by 1.9, here from 132 to about 250.
    return colors.background.lightness() < 128 ? colors.primary.lighter(darkSurfaceLighter) : colors.primary;
}

void AdminTheme::setTheme() {
    const bool dark = ThemeCustomizer::instance().theme == ThemeMode::dark;
    state() = Sets{leftBarSet(dark), topBarSet(dark), contentSet(dark)};
}
