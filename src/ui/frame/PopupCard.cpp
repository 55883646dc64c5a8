/*
 * Paints its own rounded background and edge instead of leaving them to a style sheet.
 */
#include "ui/frame/PopupCard.h"

#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QPainter>

PopupCard::PopupCard(const QColor &background, QWidget *parent)
    : QFrame(parent)
    , m_background(background) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void PopupCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::theme().divider, 1));
    painter.setBrush(m_background);
    const qreal radius = AppStyle::cardRadius;
    // A 1 px pen straddles its path, so the half-pixel inset keeps the edge whole: a card 100 wide
    // is outlined from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
