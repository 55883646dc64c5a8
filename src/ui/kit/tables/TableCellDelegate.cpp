/*
 * Draws the table's cells and answers clicks and keys on them. paint asks the model for the cell,
 * gets its area from shapeRect and passes both on according to the cell's kind; hitRect uses the
 * same shapeRect, so what reacts to a click is what was drawn. Mouse and keyboard meet in
 * activate, which sends check states to the model, runs a button's action or opens a picture. The
 * model, picture source and spinner clock are used through plain pointers and must stay alive as
 * long as the delegate is in use.
 */
#include "ui/kit/tables/TableCellDelegate.h"

#include "ui/kit/KeptAction.h"
#include "ui/kit/feedback/EnlargedImageDialog.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/TableMetrics.h"
#include "ui/kit/tables/TablePictureSource.h"
#include "ui/kit/tables/TableSpinnerClock.h"
#include "ui/kit/text/MyTextStyle.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>

namespace {

// Places a shape at the start of the line, centred vertically. right() is the last pixel inside a
// QRect, hence the + 1: an area 100 wide from 0 has right() 99, and a shape 40 wide starts at 60
// when right-to-left.
QRect leading(const QRect &area, QSize size, Qt::LayoutDirection direction) {
    const int y = area.top() + (area.height() - size.height()) / 2;
    const int x = direction == Qt::RightToLeft ? area.right() - size.width() + 1 : area.left();
    return {QPoint(x, y), size};
}

// What is left of area after the first used pixels at the start of the line.
QRect after(const QRect &area, int used, Qt::LayoutDirection direction) {
    return direction == Qt::RightToLeft ? area.adjusted(0, 0, -used, 0) : area.adjusted(used, 0, 0, 0);
}

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// A picture cropped to a circle, kept in the pixmap cache under key so that
// a repaint neither converts nor scales it again.
template <typename ImageOf> QPixmap roundPicture(const QString &key, int side, ImageOf imageOf) {
    // The side is part of the key, so the same picture at another size gets an entry of its own.
    const auto cacheKey = QStringLiteral("table-round-%1-%2").arg(side).arg(key);
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;
    const QImage source = imageOf();
    QPixmap round(side, side);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, side, side);
    painter.setClipPath(circle);
    // Expanding fills the square and lets the longer side overhang: a 200 x 100 source for side 40
    // becomes 80 x 40 and is drawn from x = -20, so the circle shows its middle.
    const auto scaled = source.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    // Painting has to end before the pixmap is copied into the cache and returned.
    painter.end();
    QPixmapCache::insert(cacheKey, round);
    return round;
}

// No picture: the first letter of the name on a tinted disc.
void paintInitial(QPainter *painter, const QRect &rect, const QString &name) {
    const auto color = AdminTheme::primaryOnSurface();
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(color, TableMetrics::kPicturePlaceholderAlpha));
    painter->drawEllipse(rect);
    painter->setPen(color);
    // An empty name gives an empty letter and leaves the plain disc.
    painter->drawText(rect, Qt::AlignCenter, name.left(1).toUpper());
}

// One line at the start of the row's direction, laid out in the text's own:
// a phone number or a Latin name keeps its order in a right-to-left table
// ("+20 10..." would otherwise read "10... 20+").
void drawLine(QPainter *painter, const QRect &rect, const QString &text, Qt::LayoutDirection direction) {
    painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // visualAlignment has already turned left into right for a right-to-left row. AlignAbsolute
    // keeps Qt from mirroring it once more by the painter's direction, which follows the text.
    painter->drawText(rect,
                      Qt::AlignVCenter | QStyle::visualAlignment(direction, Qt::AlignLeft) |
                          Qt::AlignAbsolute | Qt::TextSingleLine,
                      text);
}

QFont detailFont(const QFont &base) {
    QFont font = base;
    // A QFont has its size in pixels or in points, and the other getter returns -1. Scaling the
    // unset one would give an invalid size.
    if (base.pixelSize() > 0)
        font.setPixelSize(qRound(base.pixelSize() * TableMetrics::kDetailFontScale));
    else
        font.setPointSizeF(base.pointSizeF() * TableMetrics::kDetailFontScale);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

TableCellDelegate::TableCellDelegate(DataTableModel *model, TablePictureSource *pictures,
                                     TableSpinnerClock *spinners, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_pictures(pictures)
    , m_spinners(spinners) {}

// Breaks a text into at most kCellTextMaxLines lines; blank text or no width gives an empty list.
// simplified() turns line breaks and runs of spaces into single spaces, so only the width decides
// the breaks. The layout's positions index into this flattened text, not into the one passed in.
QStringList TableCellDelegate::wrappedLines(const QString &text, const QFont &font, int width) {
    const QString flat = text.simplified();
    QStringList lines;
    if (flat.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics metrics(font);
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int number = 0; number < TableMetrics::kCellTextMaxLines; ++number) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where this line ends, so it must be set before textLength() is read
        // and before the next line is created.
        line.setLineWidth(width);
        // elidedText returns a rest that fits unchanged, so a text that ends on this line gets no
        // ellipsis.
        if (number == TableMetrics::kCellTextMaxLines - 1) {
            // The last line holds the rest, cut with an ellipsis.
            lines << metrics.elidedText(flat.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Half the column spacing goes to each side: 30 gives 15 and 15. An odd 31 also gives 15 each, and
// the content keeps the spare pixel.
QRect TableCellDelegate::contentRect(const QStyleOptionViewItem &option) const {
    const int pad = m_columnSpacing / 2;
    return option.rect.adjusted(pad, 0, -pad, 0);
}

// The text kinds have no shape of their own and get the whole content area; their paint methods
// work that area out again and don't receive this rectangle.
QRect TableCellDelegate::shapeRect(const TableCell &cell, const QStyleOptionViewItem &option) const {
    const auto area = contentRect(option);
    switch (cell.kind) {
    case TableCell::Kind::toggle:
        return leading(area, {TableMetrics::kSwitchWidth, TableMetrics::kSwitchHeight}, option.direction);
    case TableCell::Kind::button: {
        // This sum has to match what paintButton takes off again: the padding on both sides, the
        // icon, and half a padding between icon and text. A smaller sum here would cut the text
        // short. The column's width caps the result, and then the text is elided.
        int width = option.fontMetrics.horizontalAdvance(cell.text) + 2 * TableMetrics::kButtonPadding;
        if (!cell.icon.isNull())
            width +=
                TableMetrics::kArrowIconSize + (cell.text.isEmpty() ? 0 : TableMetrics::kButtonPadding / 2);
        return leading(area, {std::min(width, area.width()), TableMetrics::kButtonHeight}, option.direction);
    }
    case TableCell::Kind::image:
    case TableCell::Kind::pictureText:
        return leading(area, {TableMetrics::kImageSize, TableMetrics::kImageSize}, option.direction);
    case TableCell::Kind::spinner:
        return leading(area, {TableMetrics::kSpinnerSize, TableMetrics::kSpinnerSize}, option.direction);
    case TableCell::Kind::text:
    case TableCell::Kind::twoLines:
        return area;
    }
    return area;
}

// Gives the part of a cell that reacts to the mouse. Kinds without a click action get an empty
// rectangle, which contains no point, so editorEvent leaves such clicks alone.
QRect TableCellDelegate::hitRect(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const auto *cell = m_model->cell(index);
    if (!cell)
        return {};
    switch (cell->kind) {
    case TableCell::Kind::toggle:
    case TableCell::Kind::button:
        return shapeRect(*cell, option);
    case TableCell::Kind::pictureText:
        // The picture opens in full once it is there; a fallback does not.
        return m_pictures->loaded(cell->address).isNull() ? QRect() : shapeRect(*cell, option);
    default:
        return {};
    }
}

void TableCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
    // The row is read by position below, so an index past the model's last row has to leave first.
    // Nothing has been saved on the painter yet, so there is nothing to restore.
    if (index.row() >= m_model->rowCount())
        return;
    // The painter goes on to other cells, so each way out from here must restore it; otherwise the
    // opacity, font and pens set for this cell would carry over.
    painter->save();
    if (m_model->rows()[index.row()].dimmed)
        painter->setOpacity(TableMetrics::kDimmedRowOpacity);
    const auto *cell = m_model->cell(index);
    if (!cell) {
        // A cell missing outside the select column stays empty, but it can still have the focus
        // and show the mark.
        if (m_model->isSelectColumn(index.column()))
            paintSelectBox(painter, option, index);
        paintFocusMark(painter, option);
        painter->restore();
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(option.font);
    const auto rect = shapeRect(*cell, option);
    switch (cell->kind) {
    case TableCell::Kind::text:
        paintText(painter, option, *cell);
        break;
    case TableCell::Kind::twoLines:
        paintTwoLines(painter, option, *cell);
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
    case TableCell::Kind::pictureText:
        paintPictureText(painter, option, rect, *cell);
        break;
    case TableCell::Kind::spinner:
        paintSpinner(painter, rect);
        break;
    }
    // Drawn last so that the mark lies over the content, and so that its full opacity does not
    // reach a dimmed cell's content.
    paintFocusMark(painter, option);
    painter->restore();
}

void TableCellDelegate::paintFocusMark(QPainter *painter, const QStyleOptionViewItem &option) const {
    // The cell that Space, an arrow key or a screen reader acts on; at full
    // strength even in a dimmed row.
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->setOpacity(1);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(AdminTheme::primaryOnSurface(), TableMetrics::kFocusMarkWidth));
    const qreal inset = TableMetrics::kFocusMarkInset;
    painter->drawRoundedRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset),
                             TableMetrics::kButtonRadius, TableMetrics::kButtonRadius);
}

void TableCellDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                                  const TableCell &cell) const {
    const auto area = contentRect(option);
    painter->setPen(AdminTheme::content().onBackground);
    drawLine(painter, area, option.fontMetrics.elidedText(cell.text, Qt::ElideRight, area.width()),
             option.direction);
}

void TableCellDelegate::paintTwoLines(QPainter *painter, const QStyleOptionViewItem &option,
                                      const TableCell &cell) const {
    // Without a second line ("----" for no date) the first one is centred.
    if (cell.detail.isEmpty()) {
        paintText(painter, option, cell);
        return;
    }
    const auto area = contentRect(option);
    const auto color = AdminTheme::content().onBackground;
    const QFont small = detailFont(option.font);
    const QFontMetrics smallMetrics(small);
    const int topHeight = option.fontMetrics.height();
    const int bottomHeight = smallMetrics.height();
    // Centres both lines and the gap as one block: if lines of 18 and 14 and a gap of 4 stand in a
    // row 60 high, 24 is left over and the first line starts 12 down.
    const int top = area.top() + (area.height() - topHeight - TableMetrics::kTwoLinesGap - bottomHeight) / 2;
    painter->setPen(color);
    drawLine(painter, QRect(area.left(), top, area.width(), topHeight),
             option.fontMetrics.elidedText(cell.text, Qt::ElideRight, area.width()), option.direction);
    // The smaller font is set only now, because the first line uses the one paint gave the
    // painter.
    painter->setFont(small);
    painter->setPen(withAlpha(color, MyTextStyle::mutedAlpha));
    drawLine(painter,
             QRect(area.left(), top + topHeight + TableMetrics::kTwoLinesGap, area.width(), bottomHeight),
             smallMetrics.elidedText(cell.detail, Qt::ElideRight, area.width()), option.direction);
}

void TableCellDelegate::paintToggle(QPainter *painter, const QRect &rect, const TableCell &cell,
                                    Qt::LayoutDirection direction) const {
    const auto &colors = AdminTheme::content();
    const qreal radius = rect.height() / 2.0;
    // Multiplied, not set, so that a dimmed row still counts: 0.5 on top of 0.5 would give 0.25.
    if (cell.busy)
        painter->setOpacity(painter->opacity() * TableMetrics::kBusySwitchOpacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(cell.on ? withAlpha(colors.primary, TableMetrics::kSwitchOnTrackAlpha)
                              : withAlpha(colors.secondary, TableMetrics::kSwitchOffTrackAlpha));
    painter->drawRoundedRect(rect, radius, radius);
    const int margin = TableMetrics::kSwitchThumbMargin;
    // The thumb is a circle as high as the track less the margin above and below.
    const int thumb = rect.height() - 2 * margin;
    // On sits at the end of the line: the right, or the left right-to-left.
    const bool thumbAtEnd = cell.on != (direction == Qt::RightToLeft);
    // The + 1 again makes up for the inclusive right(): on a track from 0 to 39 with margin 2 and
    // a thumb of 16, x is 22 and pixels 38 and 39 stay free.
    const int x = thumbAtEnd ? rect.right() - margin - thumb + 1 : rect.left() + margin;
    painter->setBrush(cell.on ? colors.primary : QColor(Qt::white));
    painter->drawEllipse(QRect(x, rect.top() + margin, thumb, thumb));
}

void TableCellDelegate::paintButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                    const TableCell &cell) const {
    const auto color = AdminTheme::primaryOnSurface();
    painter->setPen(QPen(color, 1));
    // Alpha 0 leaves only the outline until the pointer is over the cell.
    painter->setBrush(
        withAlpha(color, option.state & QStyle::State_MouseOver ? TableMetrics::kButtonHoverAlpha : 0));
    // Half a pixel inwards puts the 1 wide pen on pixel centres, so the straight edges stay sharp
    // under antialiasing and the outline stays inside rect.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), TableMetrics::kButtonRadius,
                             TableMetrics::kButtonRadius);
    auto inner = rect.adjusted(TableMetrics::kButtonPadding, 0, -TableMetrics::kButtonPadding, 0);
    if (!cell.icon.isNull()) {
        const auto iconRect =
            leading(inner, {TableMetrics::kArrowIconSize, TableMetrics::kArrowIconSize}, option.direction);
        cell.icon.paint(painter, iconRect);
        inner =
            after(inner, TableMetrics::kArrowIconSize + TableMetrics::kButtonPadding / 2, option.direction);
    }
    painter->setPen(color);
    // The button was sized for its text; elide only when the column is narrower.
    const auto text = option.fontMetrics.horizontalAdvance(cell.text) <= inner.width() + 1
                          ? cell.text
                          : option.fontMetrics.elidedText(cell.text, Qt::ElideRight, inner.width());
    // The test above accepts a text one pixel wider than inner, so the rectangle grows by a pixel
    // on each side to keep it from being clipped.
    painter->drawText(inner.adjusted(-1, 0, 1, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TableCellDelegate::paintImage(QPainter *painter, const QRect &rect, const TableCell &cell) const {
    if (cell.image.isNull()) {
        paintInitial(painter, rect, cell.text);
        return;
    }
    // A pixmap's cacheKey changes with its content, so a changed picture does not find its old
    // round version, while copies of one pixmap share an entry.
    painter->drawPixmap(rect.topLeft(), roundPicture(QString::number(cell.image.cacheKey()), rect.width(),
                                                     [&cell] { return cell.image.toImage(); }));
}

void TableCellDelegate::paintPictureText(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QRect &picture, const TableCell &cell) const {
    // Asked again at each paint, so the cell shows whatever the source has by then; without an
    // image the initial takes its place.
    const auto shown = m_pictures->picture(cell.address, cell.fallbackAsset);
    if (shown.image.isNull())
        paintInitial(painter, picture, cell.text);
    else
        painter->drawPixmap(picture.topLeft(),
                            roundPicture(shown.key, picture.width(), [&shown] { return shown.image; }));

    // The text starts at the same offset whether a picture or an initial was drawn, so the names
    // in a column line up.
    const auto area = after(contentRect(option), TableMetrics::kImageSize + TableMetrics::kPictureTextGap,
                            option.direction);
    const auto lines = wrappedLines(cell.text, option.font, area.width());
    const int lineHeight = option.fontMetrics.height();
    // Centres as many lines as there are: two lines of 16 in a row 60 high start 14 down. With no
    // lines the loop draws nothing.
    int top = area.top() + (area.height() - int(lines.size()) * lineHeight) / 2;
    painter->setPen(AdminTheme::content().onBackground);
    for (const auto &line : lines) {
        drawLine(painter, QRect(area.left(), top, area.width(), lineHeight), line, option.direction);
        top += lineHeight;
    }
}

void TableCellDelegate::paintSpinner(QPainter *painter, const QRect &rect) const {
    const auto color = AdminTheme::primaryOnSurface();
    const qreal stroke = 2;
    // A pen is centred on its path; half the stroke inwards keeps the ring inside rect.
    const QRectF ring = QRectF(rect).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withAlpha(color, TableMetrics::kSpinnerTrackAlpha), stroke));
    painter->drawEllipse(ring);
    painter->setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree and counter-clockwise. The minus sign makes a
    // growing angle turn clockwise: 90 becomes a start of -1440, the lowest point of the ring.
    painter->drawArc(ring, -m_spinners->angle() * 16, TableMetrics::kSpinnerArcDegrees * 16);
    // Reported from the paint itself, so the clock hears only of spinners that are really drawn.
    m_spinners->spinnerDrawn();
}

void TableCellDelegate::paintSelectBox(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const {
    QStyleOptionButton box;
    // Only the indicator's size is taken from the style; its place is set by the next line, which
    // centres it in the cell.
    box.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    box.rect.moveCenter(option.rect.center());
    // A row the model does not enable gets a greyed box.
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    box.state =
        (enabled ? QStyle::State_Enabled : QStyle::State_None) |
        (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

// Rows are equally high whatever they hold. The width grows by the spacing that contentRect takes
// off again, so the content keeps the width it asked for.
QSize TableCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    auto size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(TableMetrics::kRowHeight);
    return size + QSize(m_columnSpacing, 0);
}

// Acts when the left button is released or a key is pressed. Returning true marks the event as
// used; with false the view may go on handling it.
bool TableCellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index) {
    Q_UNUSED(model);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // In the select column the whole cell is the target, so a click beside the box counts too.
        // Elsewhere the click must fall on the drawn shape.
        if (m_model->isSelectColumn(index.column()) ||
            hitRect(option, index).contains(mouse->position().toPoint())) {
            activate(index, option.widget);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent *>(event)->key();
        // Keys have no position, so they go to activate without a hitRect test.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(index, option.widget);
            return true;
        }
    }
    return false;
}

// Carries out what a cell does, for mouse and keyboard alike. Since keys skip hitRect, it has to
// check for itself: a missing cell, a kind without an action or a picture that has not loaded does
// nothing.
void TableCellDelegate::activate(const QModelIndex &index, const QWidget *view) {
    if (m_model->isSelectColumn(index.column())) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        m_model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    const auto *cell = m_model->cell(index);
    if (!cell)
        return;
    switch (cell->kind) {
    case TableCell::Kind::toggle:
        // This only asks the model for the opposite state; the cell is not changed here, so the
        // switch is drawn from what the model holds afterwards.
        m_model->setData(index, cell->on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        break;
    case TableCell::Kind::button:
        runKeptAction(cell->onPressed);
        break;
    case TableCell::Kind::pictureText:
        // view is null when the option carried no widget, so it is tested before its window is
        // asked for.
        if (const auto image = m_pictures->loaded(cell->address); !image.isNull() && view) {
            auto *dialog = new EnlargedImageDialog(image, view->window());
            // open() returns at once, so the dialog has to outlive this method and deletes itself
            // when closed.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        }
        break;
    default:
        break;
    }
}
