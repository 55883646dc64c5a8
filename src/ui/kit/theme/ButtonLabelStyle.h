#pragma once

#include <QProxyStyle>

// The application's style under its style sheet. The base style places the
// text of a push button with an icon by an alignment meant on screen: to
// the left of the icon in a right-to-left layout. The painter of a
// right-to-left application turns that alignment once more, so the text
// stood at the button's left edge, cut there, far from its icon (the
// console's dialogs and Qt's file dialogs in Arabic). The label's text is
// drawn with its alignment taken as on screen.
class ButtonLabelStyle : public QProxyStyle {
public:
    ButtonLabelStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    mutable bool m_inButtonLabel = false;
};
