/*
 * Draws push button labels through the base style with a flag raised, so that text drawing nested
 * in that call can be told from other text.
 */
#include "ui/kit/theme/ButtonLabelStyle.h"

#include <QStyleOptionButton>

// Over the platform's default style, as the console looked before.
ButtonLabelStyle::ButtonLabelStyle() = default;

void ButtonLabelStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const {
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButtonLabel || !button || button->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style calls drawItemText from inside this call, so the flag has to be up before it
    // and down after it, or unrelated texts would get the absolute alignment too.
    m_inButtonLabel = true;
    QProxyStyle::drawControl(element, option, painter, widget);
    m_inButtonLabel = false;
}

void ButtonLabelStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                    bool enabled, const QString &text, QPalette::ColorRole textRole) const {
    if (m_inButtonLabel)
        flags |= Qt::AlignAbsolute;
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}
