/*
 * Checks the text and list helpers by comparing their results with fixed expected values. Qt Test
 * runs a function ending in _data first, then calls the function with the same base name once per
 * row, and QFETCH reads that row's columns by name and type. A column's name and type must
 * therefore match in both functions. Two tests have no table and call the helper directly. Nothing
 * is shared between tests, so their order does not matter.
 */
#include "core/extensions/ListExtensions.h"
#include "core/extensions/StringExtensions.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace StringExtensions;

class TestKitHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capitalizeWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << "phone number"
                                   << "Phone Number";
        // Both blanks must survive, so splitting on blanks and joining the non-empty parts again
        // would fail here.
        QTest::newRow("two blanks kept") << "phone  number"
                                         << "Phone  Number";
        QTest::newRow("rest unchanged") << "user TYPE mIxed"
                                        << "User TYPE MIxed";
        QTest::newRow("leading blank") << " name"
                                       << " Name";
        QTest::newRow("underscores are not blanks") << "user_type"
                                                    << "User_type";
        QTest::newRow("one letter") << "a"
                                    << "A";
        QTest::newRow("arabic untouched") << "نوع المستخدم"
                                          << "نوع المستخدم";
    }
    void capitalizeWords() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringExtensions::capitalizeWords(text), expected);
    }

    void toInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("plain") << "12" << true << qint64(12);
        QTest::newRow("negative") << "-7" << true << qint64(-7);
        QTest::newRow("trailing letter") << "12a" << false << qint64(0);
        QTest::newRow("fraction") << "1.5" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // This is 2^53 + 1, which a double cannot hold; parsing by way of a double would give
        // 9007199254740992 and fail.
        QTest::newRow("large") << "9007199254740993" << true << qint64(9007199254740993LL);
    }
    void toInt() {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(qint64, expected);
        const auto value = StringExtensions::toInt(text);
        QCOMPARE(value.has_value(), present);
        // The optional may be read only when it holds a number. In the rows marked false the
        // expected 0 is just a filler for the column.
        if (present)
            QCOMPARE(*value, expected);
    }

    void toDouble_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("fraction") << "1.5" << 1.5;
        QTest::newRow("whole") << "12" << 12.0;
        QTest::newRow("negative") << "-0.25" << -0.25;
        // Text that is not wholly a number gives 0.0, so a caller cannot tell "12a" from "0";
        // toInt reports that case with an empty optional instead.
        QTest::newRow("trailing letter") << "12a" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("comma is not a point") << "1,5" << 0.0;
    }
    void toDouble() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(StringExtensions::toDouble(text), expected);
    }

    void isArabic_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("latin") << "Workspace" << false;
        QTest::newRow("arabic letter") << "مساحة" << true;
        QTest::newRow("mixed") << "Lab مختبر 1" << true;
        QTest::newRow("supplement block") << QString(QChar(0x0750)) << true;
        QTest::newRow("presentation forms A") << QString(QChar(0xFB50)) << true;
        QTest::newRow("presentation forms B end") << QString(QChar(0xFEFF)) << true;
        // 0x05FF is one below the Arabic block that starts at 0x0600, and 0x0780 in the next row
        // is one above the supplement block, which ends at 0x077F.
        QTest::newRow("just before the block") << QString(QChar(0x05FF)) << false;
        QTest::newRow("between blocks") << QString(QChar(0x0780)) << false;
        QTest::newRow("empty") << "" << false;
    }
    void isArabic() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(StringExtensions::isArabic(text), expected);
    }

    void isNotNullOrEmpty() {
        QVERIFY(!StringExtensions::isNotNullOrEmpty(std::nullopt));
        QVERIFY(!StringExtensions::isNotNullOrEmpty(QString()));
        // A single blank counts as content: the helper must not trim before it tests.
        QVERIFY(StringExtensions::isNotNullOrEmpty(QStringLiteral(" ")));
    }

    void mapIndexedPassesIndexAndElementInOrder() {
        const std::vector<QString> names{"a", "b", "c"};
        QStringList seen;
        for (const auto &entry : ListExtensions::mapIndexed(
                 names, [](std::size_t i, const QString &s) { return QString::number(i) + s; }))
            seen << entry;
        QCOMPARE(seen, QStringList({"0a", "1b", "2c"}));
    }
};

// The guiless main creates a QCoreApplication, so a test that needs a QWidget cannot be added to
// this class.
QTEST_GUILESS_MAIN(TestKitHelpers)
#include "tst_kit_helpers.moc"
