/*
 * Draws the table's cells from the model's data and turns mouse releases and key presses into
 * model changes or button callbacks. Painting and hit testing both take their rectangle from
 * shapeRect(), so a switch or button reacts exactly where it is drawn. Column 0 of a selectable
 * table is handled apart, as a select box whose state is read from the model's check state. The
 * delegate stores no cell state: it asks the model again at each call.
 */
#include "helpers/widgets/table/TableCellDelegate.h"

#include "helpers/theme/AdminTheme.h"
#include "helpers/widgets/table/PaginatedTableModel.h"
#include "helpers/widgets/table/TableMetrics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

// Centres a shape vertically and puts it at the start of the line. QRect::right() is left + width
// - 1, hence the + 1: in an area from x 10 that is 100 wide, right() is 109, so a shape 30 wide
// starts at 80 right-to-left and ends on 109.
QRect leading(const QRect &area, QSize size, Qt::LayoutDirection direction) {
    const int y = area.top() + (area.height() - size.height()) / 2;
    const int x = direction == Qt::RightToLeft ? area.right() - size.width() + 1 : area.left();
    return {QPoint(x, y), size};
}

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// A picture cropped to a circle, kept in the pixmap cache so that a repaint
// does not scale it again.
QPixmap roundPicture(const QPixmap &source, int side) {
    // A pixmap's cache key changes with its contents, so a changed picture is not served from an
    // old entry; the side is part of the key because each size is a separate pixmap.
    const auto key = QStringLiteral("table-round-%1-%2").arg(source.cacheKey()).arg(side);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap round(side, side);
    // A new pixmap starts with undefined contents, and the corners outside the circle are not
    // painted below.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, side, side);
    painter.setClipPath(circle);
    // Expanding covers the whole square: for a side of 40, a picture of 80 by 160 becomes 40 by
    // 80. Drawn from the top left corner, it keeps its upper part and loses the rest.
    painter.drawPixmap(0, 0,
                       source.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    painter.end();
    QPixmapCache::insert(key, round);
    return round;
}

} // namespace

// The model is not owned and is used without a null check, so it must outlive the use of the
// delegate.
TableCellDelegate::TableCellDelegate(PaginatedTableModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model) {}

QRect TableCellDelegate::contentRect(const QStyleOptionViewItem &option) const {
    // Whole-number division drops the odd pixel: a spacing of 25 pads 12 on each side, leaving 76
    // of a cell 100 wide.
    const int pad = m_columnSpacing / 2;
    return option.rect.adjusted(pad, 0, -pad, 0);
}

QRect TableCellDelegate::shapeRect(const TableCell &cell, const QStyleOptionViewItem &option) const {
    const auto area = contentRect(option);
    switch (cell.kind) {
    case TableCell::Kind::toggle:
        return leading(area, {TableMetrics::kSwitchWidth, TableMetrics::kSwitchHeight}, option.direction);
    case TableCell::Kind::button: {
        // Padding goes on both sides of the text. An icon adds its own size, and the half padding
        // between icon and text only when there is a text.
        int width = option.fontMetrics.horizontalAdvance(cell.text) + 2 * TableMetrics::kButtonPadding;
        if (!cell.icon.isNull())
            width +=
                TableMetrics::kArrowIconSize + (cell.text.isEmpty() ? 0 : TableMetrics::kButtonPadding / 2);
        return leading(area, {std::min(width, area.width()), TableMetrics::kButtonHeight}, option.direction);
    }
    case TableCell::Kind::image:
        return leading(area, {TableMetrics::kImageSize, TableMetrics::kImageSize}, option.direction);
    case TableCell::Kind::text:
        return area;
    }
    // No case leads here. Without a default label the compiler can warn when a new kind is not
    // handled above.
    return area;
}

// Texts and pictures get a rectangle too, but a click there ends in activate(), which does nothing
// for them. An index without a cell gives its whole rectangle.
QRect TableCellDelegate::hitRect(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    if (const auto *cell = m_model->cell(index))
        return shapeRect(*cell, option);
    return option.rect;
}

void TableCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
    const auto *cell = m_model->cell(index);
    if (!cell) {
        if (m_model->selectable() && index.column() == 0)
            paintSelectBox(painter, option, index);
        return;
    }
    // The helpers below change the pen, brush, font, opacity and layout direction of a painter
    // that the view also uses for other cells.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const auto rect = shapeRect(*cell, option);
    switch (cell->kind) {
    case TableCell::Kind::text:
        paintText(painter, option, *cell);
        break;
    case TableCell::Kind::toggle:
        paintToggle(painter, rect, *cell, option.direction);
        break;
    case TableCell::Kind::button:
        paintButton(painter, option, rect, *cell);
        break;
    case TableCell::Kind::image:
        paintImage(painter, rect, *cell);
        break;
    }
    painter->restore();
}

void TableCellDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                                  const TableCell &cell) const {
    const auto area = contentRect(option);
    painter->setPen(AdminTheme::content().onBackground);
    painter->setFont(option.font);
    const auto text = option.fontMetrics.elidedText(cell.text, Qt::ElideRight, area.width());
    // Placed at the start of the row's direction but laid out in the text's
    // own: a phone number or a Latin name keeps its order in a right-to-left
    // table ("+20 10..." would otherwise read "10... 20+").
    painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // The alignment is already resolved from the row's direction; AlignAbsolute stops Qt from
    // mirroring it again for a right-to-left text.
    painter->drawText(area,
                      Qt::AlignVCenter | QStyle::visualAlignment(option.direction, Qt::AlignLeft) |
                          Qt::AlignAbsolute | Qt::TextSingleLine,
                      text);
}

void TableCellDelegate::paintToggle(QPainter *painter, const QRect &rect, const TableCell &cell,
                                    Qt::LayoutDirection direction) const {
    const auto &colors = AdminTheme::content();
    const qreal radius = rect.height() / 2.0;
    // The opacity applies to everything drawn afterwards, so track and thumb are dimmed together.
    if (cell.busy)
        painter->setOpacity(TableMetrics::kBusySwitchOpacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(cell.on ? withAlpha(colors.primary, TableMetrics::kSwitchOnTrackAlpha)
                              : withAlpha(colors.secondary, TableMetrics::kSwitchOffTrackAlpha));
    painter->drawRoundedRect(rect, radius, radius);
    const int margin = TableMetrics::kSwitchThumbMargin;
    const int thumb = rect.height() - 2 * margin;
    // On sits at the end of the line: the right, or the left right-to-left.
    const bool thumbAtEnd = cell.on != (direction == Qt::RightToLeft);
    // The "end" here is the right edge on screen: on gives right in a left-to-right row and left
    // in a right-to-left one, and off the reverse. For a track 40 wide and 20 high at x 0 with a
    // margin of 2, the thumb is 16 wide and covers 22 to 37, which leaves 2 pixels free.
    const int x = thumbAtEnd ? rect.right() - margin - thumb + 1 : rect.left() + margin;
    painter->setBrush(cell.on ? colors.primary : QColor(Qt::white));
    painter->drawEllipse(QRect(x, rect.top() + margin, thumb, thumb));
}

void TableCellDelegate::paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                    const TableCell &cell) const {
    const auto color = AdminTheme::primaryOnSurface();
    painter->setPen(QPen(color, 1));
    painter->setBrush(
        withAlpha(color, option.state & QStyle::State_MouseOver ? TableMetrics::kButtonHoverAlpha : 0));
    // A line one pixel wide is centred on its path, so half a pixel inwards keeps it sharp and
    // inside the rectangle.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), TableMetrics::kButtonRadius,
                             TableMetrics::kButtonRadius);
    auto inner = rect.adjusted(TableMetrics::kButtonPadding, 0, -TableMetrics::kButtonPadding, 0);
    if (!cell.icon.isNull()) {
        const auto iconRect =
            leading(inner, {TableMetrics::kArrowIconSize, TableMetrics::kArrowIconSize}, option.direction);
        cell.icon.paint(painter, iconRect);
        // Must equal what shapeRect() added for the icon and gap, or a label that was given enough
        // room would be elided.
        const int used = TableMetrics::kArrowIconSize + TableMetrics::kButtonPadding / 2;
        inner = option.direction == Qt::RightToLeft ? inner.adjusted(0, 0, -used, 0)
                                                    : inner.adjusted(used, 0, 0, 0);
    }
    painter->setPen(color);
    painter->setFont(option.font);
    // The button was sized for its text; elide only when the column is narrower.
    const auto text = option.fontMetrics.horizontalAdvance(cell.text) <= inner.width() + 1
                          ? cell.text
                          : option.fontMetrics.elidedText(cell.text, Qt::ElideRight, inner.width());
    // The check above accepts a text one pixel wider than the inner area; the extra pixel on each
    // side gives it room.
    painter->drawText(inner.adjusted(-1, 0, 1, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TableCellDelegate::paintImage(QPainter *painter, const QRect &rect, const TableCell &cell) const {
    if (!cell.image.isNull()) {
        painter->drawPixmap(rect.topLeft(), roundPicture(cell.image, rect.width()));
        return;
    }
    // No picture: the first letter of the name on a tinted disc.
    const auto color = AdminTheme::primaryOnSurface();
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(color, TableMetrics::kPicturePlaceholderAlpha));
    painter->drawEllipse(rect);
    painter->setPen(color);
    // An empty name has no first letter, so only the disc is seen.
    painter->drawText(rect, Qt::AlignCenter, cell.text.left(1).toUpper());
}

void TableCellDelegate::paintSelectBox(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const {
    QStyleOptionButton box;
    // The box has no rectangle yet, so only the size of the style's answer matters; the next line
    // moves it to the middle of the cell.
    box.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    box.rect.moveCenter(option.rect.center());
    box.state =
        QStyle::State_Enabled |
        (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

QSize TableCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    auto size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(TableMetrics::kRowHeight);
    // The spacing is added to the width because contentRect() takes it off again, half on each
    // side.
    return size + QSize(m_columnSpacing, 0);
}

bool TableCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index) {
    Q_UNUSED(model);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool onSelectBox = m_model->selectable() && index.column() == 0;
        // A select box takes a click anywhere in its cell, a switch or button only within its
        // shape. A click beside the shape returns false, which leaves the event to the view.
        if (onSelectBox || hitRect(option, index).contains(mouse->position().toPoint())) {
            activate(index);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(index);
            return true;
        }
    }
    return false;
}

void TableCellDelegate::activate(const QModelIndex &index) {
    if (m_model->selectable() && index.column() == 0) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The model holds the selection, so the new state is written there and the box is drawn
        // from it at the next paint.
        m_model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    const auto *cell = m_model->cell(index);
    if (!cell)
        return;
    // A switch only asks the model for the opposite state; its onToggled is not called from here.
    // A button runs its own function, and one without a function does nothing.
    if (cell->kind == TableCell::Kind::toggle)
        m_model->setData(index, cell->on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    else if (cell->kind == TableCell::Kind::button && cell->onPressed)
        cell->onPressed();
}
