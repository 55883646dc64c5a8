/*
 * Draws a hint over an empty line edit in a font and colour of its own. The base class paints the
 * whole field first, then the hint goes into the same contents area as typed text; setHint() only
 * stores the text and asks for a repaint.
 */
#include "ui/kit/inputs/HintLineEdit.h"

#include "ui/kit/text/MyTextStyle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

void HintLineEdit::setHint(const QString &hint) {
    m_hint = hint;
    update();
}

void HintLineEdit::paintEvent(QPaintEvent *event) {
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || m_hint.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const auto area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The kit's style for input hints: small body text, extra muted.
    const auto style = MyTextStyle::bodySmall();
    QPainter painter(this);
    painter.setFont(style.font);
    painter.setPen(style.color);
    // A hint wider than the field ends in an ellipsis instead of being cut off.
    const auto elided = QFontMetrics(style.font).elidedText(m_hint, Qt::ElideRight, area.width());
    // visualAlignment() turns left into right in right-to-left layouts.
    painter.drawText(area, Qt::AlignVCenter | QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft),
                     elided);
}
