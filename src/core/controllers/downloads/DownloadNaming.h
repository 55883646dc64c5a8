#pragma once

#include <QDateTime>
#include <QString>

// How an export is named: the saved file's name (without extension), the
// download's id, and the estimated duration of an orders export.
namespace DownloadNaming {

// True when a character lies in one of the Arabic blocks (letters and
// presentation forms), which do not make portable file names.
bool containsArabicLetter(const QString &name);
// The name without blanks + the time as "yyyyMMddHHmmss"; `fallback`
// replaces the name when it holds Arabic letters.
QString fileName(const QString &name, const QString &fallback, const QDateTime &now);
// The name without blanks + "#" + the time in ISO 8601 extended form.
QString id(const QString &name, const QDateTime &now);
QString timeStamp(const QDateTime &now);
// 0.15 s per order, rounded up to whole seconds (computed in integers so
// that 100 orders give exactly 15).
int ordersEstimateSeconds(int ordersCount);

} // namespace DownloadNaming
