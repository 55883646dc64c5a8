#pragma once

#include <QCalendarWidget>
#include <QDate>

class QAbstractItemView;

// A month calendar that draws a picked range of days in the theme's colours:
// the start and end days filled with the primary colour, the days between
// them tinted, days that cannot be picked faded. It reports a day as picked
// on a click, or on Enter or Space on the day under the keyboard cursor.
class DateRangeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DateRangeCalendar(QWidget *parent = nullptr);

    // The range drawn; an invalid end draws the start alone.
    void setRange(const QDate &start, const QDate &end);
    // The grid of days, which takes the keyboard.
    QAbstractItemView *daysView() const { return m_view; }

Q_SIGNALS:
    void dayPicked(const QDate &day);

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    QAbstractItemView *m_view = nullptr;
    QDate m_start;
    QDate m_end;
};
