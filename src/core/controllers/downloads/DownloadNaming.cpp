/*
 * Builds the strings that name an export and estimates its duration. The functions depend on their
 * arguments alone: the caller passes the time in, so one clock reading can serve both file name
 * and id.
 */
#include "core/controllers/downloads/DownloadNaming.h"

#include <algorithm>

namespace DownloadNaming {

namespace {

QString withoutBlanks(QString name) {
    name.removeIf([](QChar c) { return c.isSpace(); });
    return name;
}

bool isArabic(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

} // namespace

bool containsArabicLetter(const QString &name) {
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return isArabic(c.unicode()); });
}

QString timeStamp(const QDateTime &now) {
    return now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString fileName(const QString &name, const QString &fallback, const QDateTime &now) {
    return (containsArabicLetter(name) ? fallback : withoutBlanks(name)) + timeStamp(now);
}

QString id(const QString &name, const QDateTime &now) {
    return withoutBlanks(name) + QLatin1Char('#') + now.toString(Qt::ISODateWithMs);
}

int ordersEstimateSeconds(int ordersCount) {
    if (ordersCount <= 0)
        return 0;
    // Adding 99 before dividing rounds up: 1 order gives 114 / 100 = 1, and 101 orders give 1614 /
    // 100 = 16. The 64-bit product cannot overflow for a large count.
    return int((qint64(ordersCount) * 15 + 99) / 100);
}

} // namespace DownloadNaming
