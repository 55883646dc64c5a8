/*
 * Paints its own hint over an empty line edit, after the base class has drawn the frame and the
 * cursor.
 */
#include "helpers/widgets/forms/HintLineEdit.h"

#include "helpers/theme/AdminTheme.h"
#include "helpers/widgets/forms/FormMetrics.h"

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
    // Asking the style keeps the hint within the area it leaves for text, clear of the frame.
    const auto area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    auto font = this->font();
    font.setPixelSize(FormMetrics::kHintPixelSize);
    auto color = AdminTheme::content().onBackground;
    color.setAlpha(FormMetrics::kHintAlpha);
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(color);
    // Measured with the hint's font, as the widget's own font may be of another size and would cut
    // at the wrong place.
    const auto elided = QFontMetrics(font).elidedText(m_hint, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignVCenter | QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft),
                     elided);
}
