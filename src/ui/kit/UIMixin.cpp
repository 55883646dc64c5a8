#include "ui/kit/UIMixin.h"

#include "ui/kit/theme/AdminTheme.h"

QString UIMixin::lineEditStyleSheet() {
    const auto &colors = AdminTheme::content();
    QColor outline = colors.onBackground;
    outline.setAlpha(outlineAlpha);
    return QStringLiteral("QLineEdit { padding: %1px; border: 1px solid %2; border-radius: %3px; "
                          "background: transparent; color: %4; }"
                          "QLineEdit:focus { border-color: %5; }")
        .arg(inputPadding)
        .arg(outline.name(QColor::HexArgb))
        .arg(inputRadius)
        .arg(colors.onBackground.name())
        .arg(colors.primary.name());
}
