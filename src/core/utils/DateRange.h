#pragma once

#include <QDateTime>

// A span of whole days picked by the administrator: from the first moment of
// the start day to the last millisecond of the end day, in local time.
struct DateRange {
    QDateTime start;
    QDateTime end;

    // The days from start to end, both included.
    static DateRange ofDays(const QDate &startDay, const QDate &endDay) {
        return {startDay.startOfDay(), endDay.endOfDay()};
    }

    bool operator==(const DateRange &) const = default;
};
