// The one reader of paged answers ("content" plus "totalElements") that the
// workspaces, master tests and test pricing data sources share: which
// answers it takes and which it refuses, and what the refusal names.
#include "records/JsonPage.h"
#include "records/exceptions/FormatException.h"

#include <QtTest>

namespace {

// The smallest record a page can be read into. The id is read as an exact integer, so the text "1"
// is refused, which one of the refused rows relies on.
struct Row {
    qint64 id = 0;
    static Row fromJson(const nlohmann::json &json) {
        return Row{JsonRead::Fields(json, "Row").exactInteger("id")};
    }
};

} // namespace

// Both tests parse the answer with nlohmann first and pass the result to the reader, so the rows
// must be well-formed JSON and differ only in shape and types.
class TestPagedAnswer : public QObject {
    Q_OBJECT
private slots:
    void acceptedAnswers_data();
    void acceptedAnswers();
    void refusedAnswers_data();
    void refusedAnswers();
};

void TestPagedAnswer::acceptedAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<qint64>("total");
    QTest::newRow("empty page") << QByteArray(R"({"content":[],"totalElements":0})") << QList<qint64>{}
                                << qint64(0);
    // The ids must keep the order of the answer and are not sorted. The total of 55 beside two
    // rows shows that it is taken from the answer, not counted from the page.
    QTest::newRow("rows in order") << QByteArray(R"({"content":[{"id":3},{"id":1}],"totalElements":55})")
                                   << QList<qint64>{3, 1} << qint64(55);
    QTest::newRow("other keys ignored")
        << QByteArray(R"({"totalElements":1,"number":0,"content":[{"id":7}],"last":true})")
        << QList<qint64>{7} << qint64(1);
    // 5000000000 is above 4294967295, the largest unsigned 32-bit number, so a narrower type
    // anywhere on the way would change it.
    QTest::newRow("count beyond 32 bits") << QByteArray(R"({"content":[],"totalElements":5000000000})")
                                          << QList<qint64>{} << qint64(5000000000);
}

void TestPagedAnswer::acceptedAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(QList<qint64>, ids);
    QFETCH(qint64, total);
    // The reader returns a pair: the rows first, the total second.
    const auto page = JsonRead::page<Row>(nlohmann::json::parse(answer.toStdString()), "RowsPage", "Row");
    QList<qint64> read;
    for (const Row &row : page.first)
        read << row.id;
    QCOMPARE(read, ids);
    QCOMPARE(page.second, total);
}

// The named column is a piece the message must contain, not the whole message. The quotes in
// "\"content\"" are part of it, so the message has to quote the key itself.
void TestPagedAnswer::refusedAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("named");
    QTest::newRow("a list, not a page") << QByteArray(R"([{"id":1}])") << "RowsPage";
    QTest::newRow("no content") << QByteArray(R"({"totalElements":0})") << "\"content\"";
    QTest::newRow("null content") << QByteArray(R"({"content":null,"totalElements":0})") << "\"content\"";
    QTest::newRow("content an object")
        << QByteArray(R"({"content":{"id":1},"totalElements":1})") << "\"content\"";
    // The text "[]" looks like an empty list but stays a text; it must not be parsed a second
    // time.
    QTest::newRow("content a text") << QByteArray(R"({"content":"[]","totalElements":0})") << "\"content\"";
    QTest::newRow("a row that is not an object")
        << QByteArray(R"({"content":[{"id":1},2],"totalElements":2})") << "Row";
    // The row's own reader refuses the text "1", and its message must still name "id" after
    // passing through the page reader.
    QTest::newRow("a row that fails its reader")
        << QByteArray(R"({"content":[{"id":"1"}],"totalElements":1})") << "\"id\"";
    QTest::newRow("no count") << QByteArray(R"({"content":[]})") << "\"totalElements\"";
    QTest::newRow("null count") << QByteArray(R"({"content":[],"totalElements":null})")
                                << "\"totalElements\"";
    // 12.0 is a whole number, but nlohmann stores it as floating point because of the decimal
    // point, and the count must be an integer by type and not just by value.
    QTest::newRow("count as a real") << QByteArray(R"({"content":[],"totalElements":12.0})")
                                     << "\"totalElements\"";
    QTest::newRow("count with a fraction")
        << QByteArray(R"({"content":[],"totalElements":1.5})") << "\"totalElements\"";
    QTest::newRow("count as a text") << QByteArray(R"({"content":[],"totalElements":"12"})")
                                     << "\"totalElements\"";
    QTest::newRow("count as a flag") << QByteArray(R"({"content":[],"totalElements":true})")
                                     << "\"totalElements\"";
    QTest::newRow("negative count") << QByteArray(R"({"content":[],"totalElements":-1})")
                                    << "\"totalElements\"";
    // 18446744073709551615 is 2^64 - 1. It fits nlohmann's unsigned integer but not qint64, which
    // ends at 9223372036854775807; a plain cast would turn it into -1.
    QTest::newRow("count beyond 64 bits")
        << QByteArray(R"({"content":[],"totalElements":18446744073709551615})") << "\"totalElements\"";
}

void TestPagedAnswer::refusedAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, named);
    const auto json = nlohmann::json::parse(answer.toStdString());
    // Parsing stays outside the try block, so bad JSON in a row is not mistaken for a refusal.
    // Only FormatException counts as one; another exception type escapes and fails the test.
    try {
        JsonRead::page<Row>(json, "RowsPage", "Row");
        // Reached only when the reader did not throw.
        QFAIL("the answer was taken");
    } catch (const FormatException &error) {
        QVERIFY2(error.message().contains(named), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestPagedAnswer)
#include "tst_paged_answer.moc"
