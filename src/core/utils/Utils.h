#pragma once

#include <QDateTime>
#include <QString>

// Date and time texts shown and sent by the console. Month names are English
// and digits are ASCII whatever the interface language, so that a date reads
// the same in every language and file names stay portable.
class Utils {
public:
    // "05 Mar 2024": two-digit day, the first three letters of the month, the year.
    static QString getDateStringFromDateTime(const QDateTime &dateTime);
    // "0:05 AM", "12:00 PM", "1:07 PM": hours above 12 less 12 (so midnight
    // shows 0), two-digit minutes, PM from noon on.
    static QString getTimeStringFromDateTime(const QDateTime &dateTime);
    // "2024-03-05".
    static QString formatToYMD(const QDateTime &dateTime);
    // "20240305130700".
    static QString formatToYMDHMS(const QDateTime &dateTime);
};
