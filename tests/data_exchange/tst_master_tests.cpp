// Master test catalogue data access against a scripted platform server:
// requests as sent, answers as read, failures as the caller sees them.
#include "DataExchangeTestSupport.h"

#include "core/config/helpers/MobileExcelHelper.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"

#include <QTemporaryDir>

using namespace dataexchange;

namespace {

// Stands first in the answers that hold a second record, so the malformed tables can show that one
// good record does not rescue the rest. "lowest" is an integer and "highest" a fraction, and
// pagesAreRead expects both as doubles: 5 reads as 5.0.
const QByteArray kTest = R"({"id":"t1","name":"CBC","lowest":5,"highest":12.5,"counter":3,"active":1})";

// Fills in lowest, highest and counter although the switch must not send them. The exact body
// expected in requests_data, {"id":"t1","active":0.0,"name":"CBC"}, therefore also shows that
// these three stay out of the request.
MasterTestModel switchedOff() {
    MasterTestModel model;
    model.id = QStringLiteral("t1");
    model.name = QStringLiteral("CBC");
    model.lowest = 5;
    model.highest = 12.5;
    model.counter = 3;
    model.active = 0;
    return model;
}

using Repository = std::shared_ptr<MasterTestRepository>;
using Operation = std::function<QCoro::Task<QString>(Repository, QString workbook)>;

// Maps a name to a repository call with fixed arguments, so a data row can pick its call by
// string. Row names must match the keys exactly: value() gives an empty std::function for an
// unknown one, and calling that throws std::bad_function_call. Each entry passes its result
// through failureText, which the tests expect to be empty on success.
const QHash<QString, Operation> &operations() {
    static const QHash<QString, Operation> table{
        {"getTests", [](Repository r, QString) { return failureText(r->getTests(4)); }},
        {"searchForTests",
         [](Repository r, QString) { return failureText(r->searchForTests(QStringLiteral("a&b c+d"))); }},
        {"createMasterTest",
         [](Repository r, QString) { return failureText(r->createMasterTest(QStringLiteral("Vitamin D"))); }},
        {"changeTextActivationValue",
         [](Repository r, QString) { return failureText(r->changeTextActivationValue(switchedOff())); }},
        {"importPriceListExcelFile",
         [](Repository r, QString workbook) { return failureText(r->importPriceListExcelFile(workbook)); }},
    };
    return table;
}

// The ServerFixture base is constructed before the repository member, which is built from module.
// Each test builds its own Fixture, which is why the tests can expect exactly one recorded
// request.
struct Fixture : ServerFixture {
    using ServerFixture::ServerFixture;
    Repository repository = std::make_shared<MasterTestRepository>(
        std::make_shared<MasterTestRemoteDataSource>(module),
        std::make_shared<MobileExcelHelper>(module, std::make_shared<FakeFileDialogs>()));
};

} // namespace

// Each slot ending in _data builds the table for the slot of the same name, which Qt Test then
// runs once per row. The rows carry a key of operations(), the scripted answer and what is
// expected of it.
class TestMasterTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requests_data();
    void requests();
    void importSendsTheCatalogueWorkbook();
    void serverTextIsTheFailure_data();
    void serverTextIsTheFailure();
    void pagesAreRead_data();
    void pagesAreRead();
    void malformedAnswersFail_data();
    void malformedAnswersFail();

private:
    // Deletes the directory when the test object is destroyed, so the workbook outlives the tests
    // that upload it.
    QTemporaryDir m_dir;
    QString m_workbook;
};

// Runs before the other slots. If a check fails here, Qt Test runs none of them, so no import
// starts without its workbook.
void TestMasterTests::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_workbook = m_dir.filePath(QStringLiteral("master tests.xlsx"));
    QFile file(m_workbook);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The blank after \x04 ends the hex escape; without it the "ca" of "catalogue" would be read
    // as more hex digits. This overload of write() stops at a NUL, and the text has none.
    file.write("PK\x03\x04 catalogue");
}

void TestMasterTests::requests_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("page") << "getTests" << QByteArray(R"({"content":[],"totalElements":0})")
                          << QByteArray("GET") << QByteArray("/api/analysis/all?page=4") << QByteArray();
    // The text a&b c+d must arrive as a%26b%20c%2Bd. A bare '&' would start a second parameter,
    // and form decoding reads a bare '+' as a blank.
    QTest::newRow("search: '&', blank and '+' stay in the one value")
        << "searchForTests" << QByteArray("[]") << QByteArray("GET")
        << QByteArray("/api/analysis/search?query=a%26b%20c%2Bd") << QByteArray();
    QTest::newRow("create") << "createMasterTest" << QByteArray("{}") << QByteArray("POST")
                            << QByteArray("/api/analysis") << QByteArray(R"({"name":"Vitamin D"})");
    // The answer has no counter, which a page record must have, and the call is still expected to
    // succeed.
    QTest::newRow("switch off: id, active as a real, name and nothing else")
        << "changeTextActivationValue" << QByteArray(R"({"id":"t1"})") << QByteArray("PUT")
        << QByteArray("/api/analysis") << QByteArray(R"({"id":"t1","active":0.0,"name":"CBC"})");
}

void TestMasterTests::requests() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    Fixture f([&](const auto &) { return Reply::json(answer); });

    // waitFor runs the event loop until the task ends, so the request has been recorded before the
    // checks below. Comparing with an empty text makes an unexpected failure show its message.
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository, m_workbook)), QString());

    // Catches a repeated or extra request, and returns before constFirst() could be called on an
    // empty list.
    QCOMPARE(f.server->requests().size(), 1);
    const auto &request = f.server->requests().constFirst();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Authorization"), kToken);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("content-type"), body.isEmpty() ? QByteArray() : QByteArray("application/json"));
}

// The server answers 200 with empty plain text, so a successful import must not depend on a JSON
// answer.
void TestMasterTests::importSendsTheCatalogueWorkbook() {
    Fixture f([](const auto &) { return Reply::text("", 200); });
    QCOMPARE(QCoro::waitFor(operations().value("importPriceListExcelFile")(f.repository, m_workbook)),
             QString());

    QCOMPARE(f.server->requests().size(), 1);
    const auto &request = f.server->requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/excel/import"));
    const auto parts = parseMultipart(request);
    QCOMPARE(parts.size(), 2); // no product id for the catalogue
    QCOMPARE(parts[0].name, QByteArray("file"));
    // Just the last part of the path is sent, blank included, without the temporary directory.
    QCOMPARE(parts[0].fileName, std::optional<QByteArray>("master tests.xlsx"));
    QCOMPARE(parts[0].contentType, std::optional<QByteArray>(ExcelHelper::kMediaType));
    QCOMPARE(parts[0].data, QByteArray("PK\x03\x04 catalogue"));
    QCOMPARE(parts[1].name, QByteArray("type"));
    // Tells the target what the workbook holds; the price list import posts to the same path with
    // "PriceList".
    QCOMPARE(parts[1].data, QByteArray("MasterTest"));
}

// The rows come from the table's keys, so an operation added there is covered here without further
// work.
void TestMasterTests::serverTextIsTheFailure_data() {
    addOperationRows(operations().keys());
}

void TestMasterTests::serverTextIsTheFailure() {
    QFETCH(QString, operation);
    Fixture f([](const auto &) { return Reply::text("Analysis name already exists", 400); });
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository, m_workbook)),
             QStringLiteral("Failure: Analysis name already exists"));
}

void TestMasterTests::pagesAreRead_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<qint64>("total");
    QTest::newRow("rows in order")
        << QByteArray(R"({"content":[)" + kTest +
                      R"(,{"id":"t2","name":"ESR","lowest":1.5,"highest":2,"counter":0,"active":0}],)"
                      R"("totalElements":31})")
        << QStringList{"t1", "t2"} << qint64(31);
    // With no rows to count, 31 can come from "totalElements" alone.
    QTest::newRow("empty page keeps the count")
        << QByteArray(R"({"content":[],"totalElements":31})") << QStringList() << qint64(31);
}

void TestMasterTests::pagesAreRead() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, ids);
    QFETCH(qint64, total);
    Fixture f([&](const auto &) { return Reply::json(answer); });
    const auto result = run(f.repository->getTests(0));
    QVERIFY(result.isValue());
    QStringList read;
    for (const MasterTestModel &test : result.value().first)
        read.append(test.id);
    QCOMPARE(read, ids);
    QCOMPARE(result.value().second, total);
    // The empty page has no first record to index; in the other row it is kTest.
    if (!ids.isEmpty()) {
        QCOMPARE(result.value().first[0].lowest, 5.0);
        QCOMPARE(result.value().first[0].highest, 12.5);
    }
}

// A wrong top-level JSON type gives the general wrongShape text, while a bad field gives a
// FormatException that names the field.
void TestMasterTests::malformedAnswersFail_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("failure");

    const QString wrongShape =
        QStringLiteral("Failure: There is something wrong while trying to parse the data!");
    // The first record is complete, yet the whole page fails instead of returning t1 alone.
    QTest::newRow("one test of the page without counter")
        << "getTests"
        << QByteArray(R"({"content":[)" + kTest +
                      R"(,{"id":"t2","name":"ESR","lowest":1,"highest":2,"active":0}],"totalElements":2})")
        << R"(Failure: FormatException: MasterTestModel: "counter" is required)";
    QTest::newRow("page without content")
        << "getTests" << QByteArray(R"({"totalElements":2})")
        << R"(Failure: FormatException: master tests page: "content" is required)";
    // "1" in quotes is refused, not converted to a number.
    QTest::newRow("one search result with a text price")
        << "searchForTests"
        << QByteArray("[" + kTest +
                      R"(,{"id":"t2","name":"E","lowest":"1","highest":2,)"
                      R"("counter":0,"active":0}])")
        << R"(Failure: FormatException: MasterTestModel: "lowest" must be a number)";
    QTest::newRow("search answered with an object") << "searchForTests" << QByteArray("{}") << wrongShape;
    QTest::newRow("create answered with a list") << "createMasterTest" << QByteArray("[]") << wrongShape;
    QTest::newRow("switch answered with a list")
        << "changeTextActivationValue" << QByteArray("[1]") << wrongShape;
}

void TestMasterTests::malformedAnswersFail() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    Fixture f([&](const auto &) { return Reply::json(answer); });
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository, m_workbook)), failure);
}

// Creates a QCoreApplication, so no display is needed and waitFor still has an event loop. The
// .moc include must follow because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestMasterTests)
#include "tst_master_tests.moc"
