#pragma once

#include "core/utils/DateRange.h"

#include <QDate>
#include <QWidget>

#include <optional>

class DateRangeCalendar;
class MyButton;
class MyText;

// Picks a span of days between two bounds on a month calendar: the first
// day picked is the start, the next one on or after it the end (a day before
// the start starts over), and a third pick starts a new span. The span so far
// shows as text above the calendar. Cancel and Save report the choice; with
// a start but no end, Save gives that one day.
class MyDateRangePicker : public QWidget {
    Q_OBJECT
public:
    MyDateRangePicker(const QDate &firstDay, const QDate &lastDay, QWidget *parent = nullptr);

    // Days outside the bounds are ignored.
    void pick(const QDate &day);
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    // The picked span: from the start of the first day to the end of the last.
    std::optional<DateRange> range() const;

    DateRangeCalendar *calendar() const { return m_calendar; }
    MyText *rangeText() const { return m_rangeText; }
    MyButton *cancelButton() const { return m_cancel; }
    MyButton *saveButton() const { return m_save; }

Q_SIGNALS:
    void confirmed();
    void cancelled();

protected:
    // Enter on a focused button presses it, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    QDate m_firstDay;
    QDate m_lastDay;
    QDate m_start;
    QDate m_end;
    DateRangeCalendar *m_calendar = nullptr;
    MyText *m_rangeText = nullptr;
    MyButton *m_cancel = nullptr;
    MyButton *m_save = nullptr;
};
