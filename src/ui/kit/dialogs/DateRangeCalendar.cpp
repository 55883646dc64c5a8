/*
 * Turns QCalendarWidget into a view of a day range that it draws but doesn't decide. A click or a
 * confirming key ends in the dayPicked signal, and the drawn range changes only when the owner
 * answers with setRange. The inner grid and navigation buttons are found by the object names Qt
 * gives them, so naming, styling and key handling all depend on those names.
 */
#include "ui/kit/dialogs/DateRangeCalendar.h"

#include "ui/kit/theme/CssColor.h"

#include "ui/kit/KitIcons.h"
#include "ui/kit/dialogs/DialogMetrics.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppTheme.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>

using namespace DateRangeMetrics;

DateRangeCalendar::DateRangeCalendar(QWidget *parent)
    : QCalendarWidget(parent) {
    // Month and day names in English, as every date text of the console.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Typing a date would open an editor of its own; days are picked on the grid.
    setDateEditEnabled(false);
    setAccessibleName(QStringLiteral("Calendar"));

    m_view = findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    m_view->setAccessibleName(QStringLiteral("Days"));
    // The grid holds the keyboard focus, so key presses go to it and not to this widget; the
    // filter sees them first.
    m_view->installEventFilter(this);
    // Tab leaves the days for the next control instead of moving between them.
    m_view->setTabKeyNavigation(false);
    const struct {
        const char *objectName;
        const char *accessibleName;
    } controls[] = {{"qt_calendar_prevmonth", "Previous month"},
                    {"qt_calendar_nextmonth", "Next month"},
                    {"qt_calendar_monthbutton", "Month"},
                    {"qt_calendar_yearbutton", "Year"},
                    {"qt_calendar_yearedit", "Year"}};
    // A control that isn't found is skipped and merely goes without an accessible name.
    for (const auto &control : controls) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(control.objectName)))
            widget->setAccessibleName(QLatin1String(control.accessibleName));
    }
    // Qt emits clicked only for days within the minimum and maximum dates, so it can be forwarded
    // without a check.
    connect(this, &QCalendarWidget::clicked, this, &DateRangeCalendar::dayPicked);
    restyle();
}

void DateRangeCalendar::setRange(const QDate &start, const QDate &end) {
    m_start = start;
    m_end = end;
    // Item views paint their cells on the viewport, so that is the widget to repaint.
    m_view->viewport()->update();
}

bool DateRangeCalendar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // The arrow keys move the calendar's selected date, which makes it the day under the
            // keyboard cursor.
            const QDate day = selectedDate();
            if (day >= minimumDate() && day <= maximumDate())
                Q_EMIT dayPicked(day);
            // The key is consumed even when the day is out of bounds, so the base calendar never
            // acts on it as well.
            return true;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void DateRangeCalendar::restyle() {
    const auto &theme = AppTheme::theme();
    const QColor text = theme.onBackground;
    const QColor primary = AdminTheme::primaryOnSurface();

    // One muted colour for every weekday name (weekends are red by default).
    QTextCharFormat header;
    QColor muted = text;
    muted.setAlpha(kOtherMonthAlpha);
    header.setForeground(muted);
    header.setBackground(theme.cardColor);
    header.setFontWeight(QFont::DemiBold);
    setWeekdayTextFormat(Qt::Saturday, header);
    setWeekdayTextFormat(Qt::Sunday, header);
    setHeaderTextFormat(header);

    // The view's own selection is made transparent because paintCell draws the cursor itself. All
    // colours are passed in a single arg call, so each number in the sheet refers to the same
    // colour wherever it appears.
    setStyleSheet(
        QStringLiteral("QWidget#qt_calendar_navigationbar { background-color: %1; }"
                       "QToolButton { color: %2; background: transparent; border: 1px solid transparent;"
                       "  border-radius: 4px; padding: 4px 8px; font-weight: 600; }"
                       "QToolButton:hover { background-color: %3; }"
                       "QToolButton:focus { border-color: %4; }"
                       "QToolButton::menu-indicator { image: none; width: 0; }"
                       "QSpinBox { color: %2; background-color: %1; border: 1px solid %4; }"
                       "QAbstractItemView { background-color: %1; color: %2; border: none; outline: 0;"
                       "  selection-background-color: transparent; selection-color: %2; }"
                       "QMenu { background-color: %1; color: %2; }"
                       "QMenu::item:selected { background-color: %5; color: white; }")
            .arg(theme.cardColor.name(), text.name(), cssRgba(primary, 30), primary.name(),
                 AdminTheme::content().primary.name()));

    // In a right-to-left layout the button for the previous month sits on the right, so the two
    // arrows are swapped to keep pointing outwards.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    if (auto *previous = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(
            KitIcons::icon(rightToLeft ? KitIcons::Kind::chevronRight : KitIcons::Kind::chevronLeft, text));
    if (auto *next = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(
            KitIcons::icon(rightToLeft ? KitIcons::Kind::chevronLeft : KitIcons::Kind::chevronRight, text));
}

// Paints one cell in layers: background, range tint, day circle, cursor ring and number. The order
// matters, as each layer may cover part of the one before.
void DateRangeCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const {
    const auto &theme = AppTheme::theme();
    const QColor primary = AdminTheme::content().primary;
    const bool enabled = date >= minimumDate() && date <= maximumDate();
    const bool isStart = date == m_start;
    const bool isEnd = m_end.isValid() && date == m_end;
    // A span whose end equals its start gets no tint, just the circle.
    const bool hasSpan = m_start.isValid() && m_end.isValid() && m_end > m_start;
    const bool between = hasSpan && date > m_start && date < m_end;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rect, theme.cardColor);
    // A cell of 48 by 36 gets a circle of 36 - 4 = 32, leaving 2 pixels above and below. The lower
    // bound of zero covers cells smaller than the inset.
    const qreal side = qMax(0, qMin(rect.width(), rect.height()) - kDayInset);
    QRectF circle(0, 0, side, side);
    circle.moveCenter(QRectF(rect).center());

    // The tint runs across the days of the range and, on the start and end
    // days, from their middle towards the inside of the range.
    QColor band = primary;
    band.setAlpha(kBandAlpha);
    const QRectF row(rect.left(), circle.top(), rect.width(), circle.height());
    if (between) {
        painter->fillRect(row, band);
    } else if (hasSpan && (isStart || isEnd)) {
        // Left to right, the start day is tinted towards the right and the end day towards the
        // left; right to left, both flip. The tint thus always joins that of the neighbouring days
        // in the range.
        const bool towardsRight = isStart != (layoutDirection() == Qt::RightToLeft);
        const qreal middle = circle.center().x();
        painter->fillRect(towardsRight ? QRectF(middle, row.top(), row.right() - middle, row.height())
                                       : QRectF(row.left(), row.top(), middle - row.left(), row.height()),
                          band);
    }

    QColor textColor = theme.onBackground;
    // The filled circle hides the straight edge where the half-cell tint begins.
    if (isStart || isEnd) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(primary);
        painter->drawEllipse(circle);
        textColor = AdminTheme::content().onPrimary;
    } else if (date == QDate::currentDate()) {
        painter->setPen(QPen(AdminTheme::primaryOnSurface(), 1));
        painter->setBrush(Qt::NoBrush);
        // Moving the outline in by half its width keeps the one pixel line within the circle.
        painter->drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Being out of bounds takes precedence over belonging to another month, and it fades the
    // number on a start or end day too.
    if (!enabled)
        textColor.setAlpha(kDisabledAlpha);
    else if (date.month() != monthShown() || date.year() != yearShown())
        textColor.setAlpha(kOtherMonthAlpha);

    // The keyboard cursor.
    if (date == selectedDate() && m_view->hasFocus()) {
        // A ring in the primary colour would merge with the filled circle of a start or end day,
        // so the text colour is used there.
        QPen cursor(isStart || isEnd ? theme.onBackground : AdminTheme::primaryOnSurface(), kCursorWidth);
        painter->setPen(cursor);
        painter->setBrush(Qt::NoBrush);
        // The path is grown by 1 and the pen is 2 wide, so the ring runs from the circle's edge to
        // 2 pixels outside it, which is just the space the inset leaves.
        painter->drawEllipse(circle.adjusted(-1, -1, 1, 1));
    }

    QFont font = painter->font();
    font.setPixelSize(kDayPixelSize);
    font.setWeight(isStart || isEnd ? QFont::DemiBold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(textColor);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
