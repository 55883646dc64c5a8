/*
 * Builds a light and a dark look, each a palette, a style sheet and some single colours, from two
 * tables of seed colours, and installs the one that fits the theme mode. Each look is made once,
 * on first use, and kept for the process, so a theme change only moves a pointer and hands the
 * palette and sheet to the application. follow connects this to AppNotifier, whose theme, text
 * direction and language signals each run one function here. Without a QApplication, updateTheme
 * still switches the look but installs nothing.
 */
#include "ui/kit/theme/AppTheme.h"

#include "core/services/AppNotifier.h"
#include "core/settings/ThemeCustomizer.h"

#include <QApplication>
#include <QWidget>

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// Colours beyond the listed ones follow a tonal scheme around each seed.
struct Seeds {
    // kLight and kDark fill these by position, and all have the same type, so the compiler cannot
    // notice two swapped values. A new seed needs its value at the same place in both tables.
    QRgb pageBackground, card, appBar, divider, onBackground, mutedText, alternateRow, tooltip, onTooltip,
        link, thumbOn, thumbOff;
};

constexpr Seeds kLight{0xFFF5F5F5, 0xFFFFFFFF, 0xFFF5F5F5, 0xFFDDDDDD, 0xFF191C1E, 0xFF6F797E,
                       0xFFEEF4F6, 0xFF2E3133, 0xFFEFF1F3, 0xFF2E87A6, 0xFF006784, 0xFFFFFFFF};
constexpr Seeds kDark{0xFF262729, 0xFF1B1B1C, 0xFF262729, 0xFF393A41, 0xFFD7D7D7, 0xFF8F9AA0,
                      0xFF222A2B, 0xFFD7D7D7, 0xFF262729, 0xFF4FD6D6, 0xFFD7D7D7, 0xFF8F9AA0};

QPalette paletteFor(const Seeds &seeds) {
    const QColor primary = AppTheme::primaryColor();
    QPalette palette;
    palette.setColor(QPalette::Window, argb(seeds.pageBackground));
    palette.setColor(QPalette::WindowText, argb(seeds.onBackground));
    palette.setColor(QPalette::Base, argb(seeds.card));
    palette.setColor(QPalette::AlternateBase, argb(seeds.alternateRow));
    palette.setColor(QPalette::Text, argb(seeds.onBackground));
    palette.setColor(QPalette::PlaceholderText, argb(seeds.mutedText));
    palette.setColor(QPalette::Button, argb(seeds.card));
    palette.setColor(QPalette::ButtonText, argb(seeds.onBackground));
    palette.setColor(QPalette::BrightText, Qt::white);
    // The highlight comes from primaryColor, not from the seeds.
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, argb(seeds.link));
    palette.setColor(QPalette::LinkVisited, argb(seeds.link));
    palette.setColor(QPalette::ToolTipBase, argb(seeds.tooltip));
    palette.setColor(QPalette::ToolTipText, argb(seeds.onTooltip));
    palette.setColor(QPalette::Mid, argb(seeds.divider));
    palette.setColor(QPalette::Midlight, argb(seeds.divider));
    palette.setColor(QPalette::Light, argb(seeds.card));
    palette.setColor(QPalette::Dark, argb(seeds.mutedText));
    palette.setColor(QPalette::Shadow, Qt::black);
    // The calls above name no colour group and so set the active, inactive and disabled colours
    // alike. The disabled shades must come after them or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        QColor disabled = argb(seeds.onBackground);
        // 97 of 255 is about 38 percent opacity.
        disabled.setAlpha(97);
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    return palette;
}

// The markers are filled in the order of the arguments: %1 muted text, %2 card, %3 primary, %4
// divider, %5 tooltip text, %6 tooltip, %7 bar background. A new colour goes at the end, or the
// later markers shift. A radio ring is 12 pixels plus a 2 pixel border on each side, 16 in all, so
// the radius of 8 makes it a circle. Frame shapes 4 and 5 are QFrame's horizontal and vertical
// lines.
QString styleSheetFor(const Seeds &seeds) {
    // HexArgb writes the alpha first, as Qt style sheets read it: 0xFF6F797E becomes "#ff6f797e".
    const auto name = [](QRgb value) { return argb(value).name(QColor::HexArgb); };
    const QString primary = AppTheme::primaryColor().name(QColor::HexArgb);
    // Kept small on purpose: the palette carries the colours, the sheet only
    // what a palette cannot say (ticked boxes, radio rings, divider lines,
    // tooltips).
    return QStringLiteral("QCheckBox::indicator, QTableView::indicator {"
                          " width: 16px; height: 16px; border-radius: 2px;"
                          " border: 2px solid %1; background: %2; }"
                          "QCheckBox::indicator:checked, QTableView::indicator:checked {"
                          " background: %3; border-color: %3; image: url(:/assets/icon/check_mark.svg); }"
                          // The style's own ring is drawn from the window colour and
                          // vanishes on dark surfaces.
                          "QRadioButton::indicator { width: 12px; height: 12px; border-radius: 8px;"
                          " border: 2px solid %1; background: %2; }"
                          "QRadioButton::indicator:checked { border-color: %3; background: qradialgradient("
                          "cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %3, stop:0.5 %3, stop:0.6 %2,"
                          " stop:1 %2); }"
                          "QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %4; }"
                          "QToolTip { color: %5; background: %6; border: none; padding: 4px; }"
                          "QMenuBar, QToolBar { background: %7; }")
        .arg(name(seeds.mutedText), name(seeds.card), primary, name(seeds.divider), name(seeds.onTooltip),
             name(seeds.tooltip), name(seeds.appBar));
}

AppTheme::Appearance appearanceFor(bool dark) {
    // The single colours, the palette and the sheet all come from the same seeds, so they cannot
    // drift apart within one look.
    const Seeds &seeds = dark ? kDark : kLight;
    AppTheme::Appearance appearance;
    appearance.dark = dark;
    appearance.pageBackground = argb(seeds.pageBackground);
    appearance.cardColor = argb(seeds.card);
    appearance.appBarBackground = argb(seeds.appBar);
    appearance.divider = argb(seeds.divider);
    appearance.onBackground = argb(seeds.onBackground);
    appearance.switchThumbOn = argb(seeds.thumbOn);
    appearance.switchThumbOff = argb(seeds.thumbOff);
    appearance.palette = paletteFor(seeds);
    appearance.styleSheet = styleSheetFor(seeds);
    return appearance;
}

Qt::LayoutDirection &direction() {
    static Qt::LayoutDirection value = Qt::LeftToRight;
    return value;
}

} // namespace

const AppTheme::Appearance &AppTheme::lightTheme() {
    // Built on the first call and not again, so primaryColor is read once per look; a different
    // value returned later would not show up here.
    static const Appearance light = appearanceFor(false);
    return light;
}

const AppTheme::Appearance &AppTheme::darkTheme() {
    static const Appearance dark = appearanceFor(true);
    return dark;
}

// Gives a reference to the pointer itself so that updateTheme can point it at the other look. It
// starts at the light one, which makes theme() usable before the first update.
const AppTheme::Appearance *&AppTheme::current() {
    static const Appearance *inForce = &lightTheme();
    return inForce;
}

const AppTheme::Appearance &AppTheme::theme() {
    return *current();
}

Qt::LayoutDirection AppTheme::textDirection() {
    return direction();
}

void AppTheme::updateTheme() {
    // Moved before the application is touched, so widgets that call theme() while being restyled
    // already get the new look. Every mode other than light takes the dark one.
    current() = ThemeCustomizer::instance().theme == ThemeMode::light ? &lightTheme() : &darkTheme();
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::setPalette(theme().palette);
        // MyText rereads its theme colour on the style change this causes, so the sets of
        // AdminTheme must have been switched by then.
        application->setStyleSheet(theme().styleSheet);
    }
}

void AppTheme::setTextDirection(Qt::LayoutDirection value) {
    // Stored first, so a widget that asks textDirection while handling the layout change sees the
    // new value.
    direction() = value;
    QGuiApplication::setLayoutDirection(value);
}

void AppTheme::announceLanguage() {
    // topLevelWidgets belongs to QApplication, so without widgets there is nobody to tell.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A widget passes the event on to its children.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Each window gets a fresh event, since handling one can change its accepted flag. It may
        // live on the stack because sendEvent delivers at once and does not take ownership.
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &event);
    }
}

// The slots are static functions, so the notifier is also the context object and the connections
// end with it. Call this once per notifier: a second call connects again, and each signal would
// then do its work twice.
void AppTheme::follow(AppNotifier *notifier) {
    QObject::connect(notifier, &AppNotifier::themeUpdated, notifier, &AppTheme::updateTheme);
    QObject::connect(notifier, &AppNotifier::textDirectionChanged, notifier, &AppTheme::setTextDirection);
    QObject::connect(notifier, &AppNotifier::languageChanged, notifier, &AppTheme::announceLanguage);
}
