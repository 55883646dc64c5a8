/*
 * Checks that the date and time formatters in Utils give the same English text with Western digits
 * whatever the default locale is. The table holds moments around the edges of the twelve-hour
 * clock, and each is formatted under four locales. The default locale is shared by the whole
 * process, so cleanup() sets it back to C after every slot and row, even when a check fails
 * halfway through the loop.
 */
#include "core/utils/Utils.h"

#include <QLocale>
#include <QTest>

class TestDateTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void texts_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("ymd");
        QTest::addColumn<QString>("ymdhms");
        // Seconds default to 0, so a row that leaves them out expects 00 at the end of its long
        // form.
        const auto at = [](int y, int m, int d, int h, int min, int s = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, min, s));
        };
        // The hour after midnight is written as 0 and not as 12, whereas noon stays 12. Only from
        // 13 on are twelve hours taken off: 13:07 becomes 1:07 PM and 23:59 becomes 11:59 PM.
        // Hours have no leading zero, but minutes and days do.
        QTest::newRow("midnight") << at(2024, 3, 5, 0, 0) << "05 Mar 2024"
                                  << "0:00 AM"
                                  << "2024-03-05"
                                  << "20240305000000";
        QTest::newRow("just after midnight") << at(2024, 3, 5, 0, 5) << "05 Mar 2024"
                                             << "0:05 AM"
                                             << "2024-03-05"
                                             << "20240305000500";
        QTest::newRow("morning") << at(2024, 5, 1, 9, 30, 7) << "01 May 2024"
                                 << "9:30 AM"
                                 << "2024-05-01"
                                 << "20240501093007";
        QTest::newRow("last minute of the morning") << at(2024, 12, 31, 11, 59) << "31 Dec 2024"
                                                    << "11:59 AM"
                                                    << "2024-12-31"
                                                    << "20241231115900";
        QTest::newRow("noon") << at(2024, 1, 9, 12, 0) << "09 Jan 2024"
                              << "12:00 PM"
                              << "2024-01-09"
                              << "20240109120000";
        // Seconds are dropped and not rounded: 12:59:59 stays 12:59 PM. The date is a leap day as
        // well.
        QTest::newRow("12:59") << at(2024, 2, 29, 12, 59, 59) << "29 Feb 2024"
                               << "12:59 PM"
                               << "2024-02-29"
                               << "20240229125959";
        QTest::newRow("one in the afternoon") << at(2024, 3, 5, 13, 7) << "05 Mar 2024"
                                              << "1:07 PM"
                                              << "2024-03-05"
                                              << "20240305130700";
        QTest::newRow("23:59") << at(2025, 9, 3, 23, 59, 1) << "03 Sep 2025"
                               << "11:59 PM"
                               << "2025-09-03"
                               << "20250903235901";
    }
    void texts() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, ymd);
        QFETCH(QString, ymdhms);
        // The interface language must not change any of them: Arabic would
        // give its own month names and digits, French its own month names.
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Arabic, QLocale::Egypt),
                                      QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Hindi)}) {
            // A formatter that used a default-constructed QLocale would pick up this setting, and
            // its text would change from one pass to the next.
            QLocale::setDefault(locale);
            QCOMPARE(Utils::getDateStringFromDateTime(moment), date);
            QCOMPARE(Utils::getTimeStringFromDateTime(moment), time);
            QCOMPARE(Utils::formatToYMD(moment), ymd);
            QCOMPARE(Utils::formatToYMDHMS(moment), ymdhms);
        }
    }

    void everyMonthHasItsEnglishAbbreviation() {
        // Spanish has month names of its own, so a formatter that followed the default locale
        // could not produce this list.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Months count from 1 and the list from 0, hence month - 1. Day 7 also shows the leading
        // zero in every month.
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(Utils::getDateStringFromDateTime(QDateTime(QDate(2024, month, 7), QTime(8, 0))),
                     QStringLiteral("07 %1 2024").arg(months[month - 1]));
    }
};

// Nothing here draws, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestDateTexts)
#include "tst_date_texts.moc"
