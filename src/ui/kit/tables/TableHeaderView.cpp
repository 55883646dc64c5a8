/*
 * Paints the heading row section by section, as a tinted background with either a check box or an
 * elided title on it. The model decides which: a section with a check state gets the box, and the
 * rest show their display text. Painting only reads the model, so a changed check state shows at
 * the next repaint.
 */
#include "ui/kit/tables/TableHeaderView.h"

#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/TableMetrics.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

TableHeaderView::TableHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setFixedHeight(TableMetrics::kHeadingHeight);
    setSectionsClickable(true);
    setHighlightSections(false);
    setFont(AppFonts::poppins(QFont::DemiBold, font().pointSizeF()));
}

void TableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    const auto &colors = AdminTheme::content();
    auto tint = colors.primary;
    tint.setAlpha(TableMetrics::kHeadingTintAlpha);
    // The tint is translucent, so the opaque background has to go down first.
    painter->fillRect(rect, colors.background);
    painter->fillRect(rect, tint);

    const auto check = model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole);
    if (check.isValid()) {
        QStyleOptionButton box;
        // The style supplies the indicator's size; its position is then replaced by the section's
        // centre.
        box.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
        box.rect.moveCenter(rect.center());
        // Greyed while no row may be selected: the box would do nothing.
        const auto *rows = qobject_cast<const DataTableModel *>(model());
        // A model of another type has no selectable rows to ask for, so its box is drawn enabled.
        const bool usable = !rows || !rows->selectableRows().isEmpty();
        box.state = (usable ? QStyle::State_Enabled : QStyle::State_None) |
                    (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
        return;
    }
    // A spacing of 30 leaves 15 pixels free on each side of the title.
    const int pad = m_columnSpacing / 2;
    const auto area = rect.adjusted(pad, 0, -pad, 0);
    const auto title = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    painter->setPen(colors.onBackground);
    painter->setFont(font());
    painter->drawText(area,
                      Qt::AlignVCenter | QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) |
                          Qt::TextSingleLine,
                      fontMetrics().elidedText(title, Qt::ElideRight, area.width()));
}
