#include "ui/kit/chips/MyChip.h"

#include "ui/kit/KitIcons.h"
#include "ui/kit/buttons/ButtonAccessible.h"
#include "ui/kit/chips/ChipMetrics.h"
#include "ui/kit/text/MyTextStyle.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// The text cut into at most maxLines lines of the width, the last one
// ending with an ellipsis when the text goes on.
QStringList wrapped(const QString &text, const QFont &font, int width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            lines.append(QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(),
                                                       Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

MyChip::MyChip(const QString &label, const Options &options, QWidget *parent)
    : QAbstractButton(parent)
    , m_options(options) {
    ButtonAccessible::install();
    setText(label);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_options.look == Look::tile)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The check mark takes room: the chip grows when selected.
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

QFont MyChip::labelFont() const {
    MyTextStyle::Options options;
    options.fontSize = ChipMetrics::kLabelPixelSize;
    options.fontWeight = ChipMetrics::kLabelWeight;
    return MyTextStyle::getStyle(options).font;
}

QSize MyChip::sizeHint() const {
    // Whole pixels up: a label a fraction wider than its room is cut.
    const int textWidth = int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(text())));
    int width = textWidth + 2 * ChipMetrics::kPaddingX;
    if (showsCheck())
        width += ChipMetrics::kCheckSize + ChipMetrics::kCheckSpacing;
    if (m_options.look == Look::tile)
        return {std::min(width, ChipMetrics::kTileMaxWidth), ChipMetrics::kTileHeight};
    return {width, ChipMetrics::kHeight};
}

QSize MyChip::minimumSizeHint() const {
    return {ChipMetrics::kHeight, ChipMetrics::kHeight};
}

void MyChip::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MyChip::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    update();
}

void MyChip::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    update();
}

void MyChip::changeEvent(QEvent *event) {
    // Colours are read while painting; a new palette or direction only
    // needs a repaint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange ||
        event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void MyChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(ChipMetrics::kDisabledOpacity);

    const auto &colors = AdminTheme::content();
    const QColor primary = AdminTheme::primaryOnSurface();
    const bool tile = m_options.look == Look::tile;
    const qreal radius = tile ? ChipMetrics::kTileRadius : ChipMetrics::kRadius;
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);

    QColor fill = Qt::transparent;
    QColor border = withAlpha(colors.onBackground, ChipMetrics::kBorderAlpha);
    QColor ink = colors.onBackground;
    QColor check = primary;
    if (tile) {
        fill = isChecked() ? colors.primary : colors.background;
        border = isChecked() ? colors.primary : withAlpha(primary, ChipMetrics::kBorderAlpha);
        // White, not the page colour, on the filled tile: the dark page
        // colour cannot be read on the primary colour.
        ink = isChecked() ? QColor(Qt::white) : primary;
        check = Qt::white;
    } else if (isChecked()) {
        fill = withAlpha(colors.primary, ChipMetrics::kSelectedFillAlpha);
        border = primary;
        ink = primary;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colors.onBackground, ChipMetrics::kHoverAlpha));
        painter.drawRoundedRect(box, radius, radius);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(primary, ChipMetrics::kFocusRingWidth));
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    // The check and the label, centred together; the check leads.
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const int checkRoom = showsCheck() ? ChipMetrics::kCheckSize + ChipMetrics::kCheckSpacing : 0;
    const int padding = tile ? ChipMetrics::kTilePadding : ChipMetrics::kPaddingX;
    const int textRoom = std::max(0, width() - 2 * padding - checkRoom);
    const QFontMetricsF exact(font);
    QStringList lines{text()};
    if (tile)
        lines = wrapped(text(), font, textRoom, ChipMetrics::kTileMaxLines);
    else if (exact.horizontalAdvance(text()) > textRoom)
        lines = QStringList{metrics.elidedText(text(), Qt::ElideRight, textRoom)};
    int textWidth = 0;
    for (const auto &line : lines)
        textWidth = std::max(textWidth, int(std::ceil(exact.horizontalAdvance(line))));
    const int groupWidth = checkRoom + textWidth;
    const int start = (width() - groupWidth) / 2;
    const int textHeight = int(lines.size()) * metrics.height();

    if (showsCheck()) {
        const QRect checkRect(start, (height() - ChipMetrics::kCheckSize) / 2, ChipMetrics::kCheckSize,
                              ChipMetrics::kCheckSize);
        const QPixmap mark = KitIcons::icon(KitIcons::Kind::save, check, ChipMetrics::kCheckSize)
                                 .pixmap(ChipMetrics::kCheckSize, ChipMetrics::kCheckSize);
        painter.drawPixmap(QStyle::visualRect(layoutDirection(), rect(), checkRect), mark);
    }
    painter.setFont(font);
    painter.setPen(ink);
    int y = (height() - textHeight) / 2;
    for (const auto &line : lines) {
        const QRect lineRect(start + checkRoom, y, textWidth, metrics.height());
        painter.drawText(QStyle::visualRect(layoutDirection(), rect(), lineRect), Qt::AlignCenter, line);
        y += metrics.height();
    }
}
