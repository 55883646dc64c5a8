/*
 * Holds the start and end of a span and moves them through three states: nothing picked, a start
 * alone, and both. A day chosen on the calendar arrives in pick, and refresh then sends the new
 * state back to the calendar, the text and the Save button. Confirming carries no data; the
 * receiver reads the result from range.
 */
#include "ui/kit/dialogs/MyDateRangePicker.h"

#include "core/services/Translator.h"
#include "core/utils/Utils.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/dialogs/DateRangeCalendar.h"
#include "ui/kit/dialogs/DialogMetrics.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
constexpr QMargins buttonPadding{16, 8, 16, 8};
} // namespace

MyDateRangePicker::MyDateRangePicker(const QDate &firstDay, const QDate &lastDay, QWidget *parent)
    : QWidget(parent)
    , m_firstDay(firstDay)
    , m_lastDay(lastDay)
    , m_calendar(new DateRangeCalendar) {
    // The bounds come first, since the selected date has to lie within them.
    m_calendar->setDateRange(firstDay, lastDay);
    // This places the cursor and opens the last day's month, but picks nothing: the start stays
    // invalid until a day is chosen.
    m_calendar->setSelectedDate(lastDay);
    m_calendar->setMinimumSize(0, 0);
    connect(m_calendar, &DateRangeCalendar::dayPicked, this, &MyDateRangePicker::pick);

    MyText::Overrides primary;
    primary.color = AdminTheme::primaryOnSurface();
    m_rangeText = MyText::titleSmall(QString(), primary);
    m_rangeText->setAccessibleName(Translator::translate(QStringLiteral("select_date_range")));

    MyButton::Options flat;
    flat.padding = buttonPadding;
    m_cancel = MyButton::text(
        MyText::labelLarge(Translator::translate(QStringLiteral("cancel")), primary),
        [this] { Q_EMIT cancelled(); }, flat);
    MyText::Overrides onPrimary;
    onPrimary.color = AdminTheme::content().onPrimary;
    m_save = MyButton::rounded(
        MyText::labelLarge(Translator::translate(QStringLiteral("save")), onPrimary),
        [this] {
            // Save is also disabled without a start; the check makes sure that confirmed implies a
            // range.
            if (m_start.isValid())
                Q_EMIT confirmed();
        },
        buttonPadding);
    for (auto *button : {m_cancel, m_save})
        button->setFocusPolicy(Qt::StrongFocus);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(DateRangeMetrics::kSpacing);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DateRangeMetrics::kSpacing);
    layout->addWidget(m_rangeText);
    layout->addWidget(m_calendar, 1);
    layout->addLayout(buttons);

    // Runs after the layouts have made these widgets children of the picker, because setTabOrder
    // needs both widgets in the same window.
    setTabOrder(m_calendar->daysView(), m_cancel);
    setTabOrder(m_cancel, m_save);
    // Focus given to the picker as a whole lands on the days.
    setFocusProxy(m_calendar->daysView());
    refresh();
}

void MyDateRangePicker::pick(const QDate &day) {
    if (!day.isValid() || day < m_firstDay || day > m_lastDay)
        return;
    // Picking the 10th and then the 15th gives that span; the 12th then starts a new one, and the
    // 9th after it starts over again. Picking the same day twice gives a span with equal ends.
    if (m_start.isValid() && !m_end.isValid() && day >= m_start) {
        m_end = day;
    } else {
        m_start = day;
        // Without this, a new start would be paired with the end of the previous span.
        m_end = QDate();
    }
    refresh();
}

std::optional<DateRange> MyDateRangePicker::range() const {
    if (!m_start.isValid())
        return std::nullopt;
    return DateRange::ofDays(m_start, m_end.isValid() ? m_end : m_start);
}

// Has to run after every change to the start or end, as nothing else updates the three widgets. A
// missing day shows a translated placeholder.
void MyDateRangePicker::refresh() {
    const auto dayText = [](const QDate &day, const char *missingKey) {
        return day.isValid() ? Utils::getDateStringFromDateTime(day.startOfDay())
                             : Translator::translate(QLatin1String(missingKey));
    };
    // The dash keeps its place between the two days in either direction.
    m_rangeText->setText(dayText(m_start, "start_date") + QStringLiteral(" \u2013 ") +
                         dayText(m_end, "end_date"));
    m_calendar->setRange(m_start, m_end);
    m_save->setEnabled(m_start.isValid());
}

void MyDateRangePicker::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focused = focusWidget();
    // Applies only when one of the two buttons has the focus; other keys go on to the base class.
    if (enter && (focused == m_cancel || focused == m_save)) {
        static_cast<MyButton *>(focused)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
