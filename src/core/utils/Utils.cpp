/*
 * Turns date-times into fixed texts: three of the functions hand a pattern to one shared C-locale
 * formatter, while the time of day is put together by hand from the hour and minute.
 */
#include "core/utils/Utils.h"

#include <QLocale>

namespace {
QString format(const QDateTime &dateTime, const QString &pattern) {
    return QLocale::c().toString(dateTime, pattern);
}
} // namespace

QString Utils::getDateStringFromDateTime(const QDateTime &dateTime) {
    return format(dateTime, QStringLiteral("dd MMM yyyy"));
}

QString Utils::getTimeStringFromDateTime(const QDateTime &dateTime) {
    const int hour = dateTime.time().hour();
    const int shownHour = hour > 12 ? hour - 12 : hour;
    return QStringLiteral("%1:%2 %3")
        .arg(shownHour)
        .arg(dateTime.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QString Utils::formatToYMD(const QDateTime &dateTime) {
    return format(dateTime, QStringLiteral("yyyy-MM-dd"));
}

QString Utils::formatToYMDHMS(const QDateTime &dateTime) {
    // Fixed-width units from year down to second make these texts sort in time order.
    return format(dateTime, QStringLiteral("yyyyMMddHHmmss"));
}
