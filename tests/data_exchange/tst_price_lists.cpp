// Price list data access against a scripted platform server: each request
// as sent (method, path, query, headers, exact body bytes), the answers as
// read, and the failures that reach the caller.
#include "DataExchangeTestSupport.h"

#include "core/config/helpers/MobileExcelHelper.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"

#include <QDir>
#include <QTemporaryDir>

using namespace dataexchange;

namespace {

// The second branch has no id. Reading must keep it, and the branch id tests expect an empty
// string in its place: {"b1", ""}.
const QByteArray kList = R"({"id":"pl1","name":"Main","workspaceId":"w1","mainPriceList":true,"active":1,)"
                         R"("serviceFeesPercent":0.15,"minimumFees":20,)"
                         R"("branches":[{"id":"b1","name":"Downtown"},{"name":"Unsaved"}]})";
// In answers the two ids sit in a nested "id" object. Requests are laid out differently:
// kSentPricing has them flat, as "analysisId" and "priceListId".
const QByteArray kPricing = R"({"id":{"priceListId":"pl1","testId":"t1"},"instructions":"Fasting",)"
                            R"("name":"CBC","duration":2,"price":150,"active":1,"commissionFies":0.1,)"
                            R"("fixedFies":5})";

// Holds one branch object but two branch ids, so the two disagree on purpose of the check: the
// body in kSentList has the ids b1 and b2 and no "branches" key. The ids sent are thus those set
// here, not ones taken from the branch objects.
PriceListModel sentList() {
    PriceListModel model;
    model.id = QStringLiteral("pl1");
    model.name = QStringLiteral("Main list");
    model.workspaceId = QStringLiteral("w1");
    model.active = 0;
    model.serviceFeesPercent = 0.15;
    model.minimumFees = 20;
    model.branches.append(std::make_shared<BranchModel>());
    model.branchesIds = QStringList{QStringLiteral("b1"), QStringLiteral("b2")};
    return model;
}

// Compared byte for byte, so key order and number form count: active 0 must be written as 0.0 and
// minimumFees 20 as 20.0. "mainPriceList" is false although sentList() does not set it, so this
// also fixes the model's default.
const QByteArray kSentList = R"({"id":"pl1","name":"Main list","workspaceId":"w1","mainPriceList":false,)"
                             R"("active":0.0,"serviceFeesPercent":0.15,"minimumFees":20.0,)"
                             R"("branchesIds":["b1","b2"]})";

// Leaves active unset, while kSentPricing expects 1.0, so the default is part of what is checked.
// The quotes in the instructions must come out escaped in the JSON, and the test id "t 1" must
// keep its blank there.
TestPricingDataModel sentPricing() {
    TestPricingDataModel model;
    model.id = Id{QStringLiteral("pl1"), QStringLiteral("t 1")};
    model.instructions = QStringLiteral("Fasting \"8h\"");
    model.name = QStringLiteral("CBC");
    model.duration = 2;
    model.price = 150.5;
    model.commissionFies = 0.1;
    model.fixedFies = 5;
    return model;
}

// (A plain literal: a backslash inside a raw literal confuses moc.)
const QByteArray kSentPricing =
    "{\"analysisId\":\"t 1\",\"priceListId\":\"pl1\","
    "\"instructions\":\"Fasting \\\"8h\\\"\","
    R"("name":"CBC","duration":2,"price":150.5,"active":1.0,"commissionFies":0.1,)"
    R"("fixedFies":5.0})";

using Repository = std::shared_ptr<PriceListsRepository>;
// Runs one repository operation; its failure text, or empty on success.
using Operation = std::function<QCoro::Task<QString>(Repository, QString workbook)>;

// Lets a data row choose a repository call by name, with arguments fixed here. The ids and search
// text contain '/', '?', '&', '=', '+' and blanks, so the expected targets in requests_data show
// how each place in a URL is escaped; a change to an argument here needs the same change there. A
// row name without an entry would give an empty function, which throws when called.
const QHash<QString, Operation> &operations() {
    static const QHash<QString, Operation> table{
        {"getPriceListForWorkspace",
         [](Repository r, QString) {
             return failureText(r->getPriceListForWorkspace(QStringLiteral("w 1&x")));
         }},
        {"getSpecificPriceList",
         [](Repository r, QString) {
             return failureText(r->getSpecificPriceList(QStringLiteral("pl/7 x?")));
         }},
        {"createPriceList",
         [](Repository r, QString) { return failureText(r->createPriceList(sentList())); }},
        {"updateSpecificPriceList",
         [](Repository r, QString) { return failureText(r->updateSpecificPriceList(sentList())); }},
        {"getTestsPricingDataForSpecificPriceList",
         [](Repository r, QString) {
             return failureText(r->getTestsPricingDataForSpecificPriceList(3, QStringLiteral("pl 1")));
         }},
        {"searchForTestInPriceList",
         [](Repository r, QString) {
             // One call puts text in two places with different rules: the id becomes a path
             // segment, where '/' must be escaped, and the text a query value, where '&', '=' and
             // '+' must be.
             return failureText(
                 r->searchForTestInPriceList(QStringLiteral("pl/1"), QStringLiteral("a&b=c d+e")));
         }},
        {"addNewTestPricingInPriceList",
         [](Repository r, QString) { return failureText(r->addNewTestPricingInPriceList(sentPricing())); }},
        {"updateTestPricingData",
         [](Repository r, QString) { return failureText(r->updateTestPricingData(sentPricing())); }},
        {"getAllPlatformBranches",
         [](Repository r, QString) { return failureText(r->getAllPlatformBranches(2)); }},
        {"importPriceListExcelFile",
         [](Repository r, QString workbook) {
             // Here the id goes into a form field, so the import test expects it back as "pl/1",
             // without escaping.
             return failureText(r->importPriceListExcelFile(workbook, QStringLiteral("pl/1")));
         }},
    };
    return table;
}

// Combines the scripted server of the base with a repository on top of it. A test passes the
// answering callback to the constructor, runs calls through repository, then looks at server for
// what arrived and at recorder for the time-outs.
struct Fixture : ServerFixture {
    using ServerFixture::ServerFixture;
    // Must stay above repository: members are initialised in the order they are declared, and the
    // Excel helper is built from this pointer.
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    Repository repository =
        std::make_shared<PriceListsRepository>(std::make_shared<PriceListsRemoteDataSource>(module),
                                               std::make_shared<MobileExcelHelper>(module, dialogs));
};

} // namespace

// initTestCase writes the workbook, then each _data slot supplies rows to the slot of the same
// name. requests() covers the JSON calls, and the import has a test of its own because its body is
// a multipart form that has to be taken apart first. The remaining tests look at what the caller
// gets back, for good answers and for bad ones.
class TestPriceLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requests_data();
    void requests();
    void importSendsTheWorkbookAsAForm();
    void serverTextIsTheFailure_data();
    void serverTextIsTheFailure();
    void branchIdsFollowTheBranchesRead_data();
    void branchIdsFollowTheBranchesRead();
    void testPricingPages_data();
    void testPricingPages();
    void answersAreRead();
    void malformedAnswersFailTheWholeCall_data();
    void malformedAnswersFailTheWholeCall();

private:
    // Owns the workbook on disk and removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    // Set once in initTestCase. It is passed to each operation that a row runs, though just the
    // import entry uses it.
    QString m_workbook;
};

void TestPriceLists::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The extra folder puts a further path component before the file name, which the upload must
    // leave out.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
    m_workbook = m_dir.filePath(QStringLiteral("data/prices.xlsx"));
    QFile file(m_workbook);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Has a NUL, a line break and "--" inside, the bytes a form encoder or parser could trip over.
    // As an array it keeps its full length: 23 bytes and the closing NUL.
    constexpr char bytes[] = "PK\x03\x04\0\x01workbook\r\n--bytes";
    // The length has to be given, since write() without it would stop at the inner NUL after 4
    // bytes. Subtracting 1 from 24 leaves out the terminator.
    file.write(bytes, sizeof(bytes) - 1);
}

// Each row pairs an operation with an answer it can read and the request it must send. Targets and
// bodies are compared as exact bytes, so parameter order and escaping are part of the expectation.
void TestPriceLists::requests_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("lists of a workspace: id as a query value")
        << "getPriceListForWorkspace"
        << "[" + kList + "]" << QByteArray("GET") << QByteArray("/api/price-list?workspaceId=w%201%26x")
        << QByteArray();
    // The id "pl/7 x?" becomes pl%2F7%20x%3F. A bare '/' would add a path segment and a bare '?'
    // would begin the query.
    QTest::newRow("one list: id as one path segment")
        << "getSpecificPriceList" << kList << QByteArray("GET") << QByteArray("/api/price-list/pl%2F7%20x%3F")
        << QByteArray();
    QTest::newRow("create: the list's JSON, never its branches")
        << "createPriceList" << kList << QByteArray("POST") << QByteArray("/api/price-list") << kSentList;
    // Unlike the reading calls, the update is expected to succeed with no JSON at all in the
    // answer.
    QTest::newRow("update: an empty answer is accepted")
        << "updateSpecificPriceList" << QByteArray() << QByteArray("PUT") << QByteArray("/api/price-list")
        << kSentList;
    QTest::newRow("test prices page: priceListId then page")
        << "getTestsPricingDataForSpecificPriceList" << QByteArray(R"({"content":[],"totalElements":0})")
        << QByteArray("GET") << QByteArray("/api/price-list-tests?priceListId=pl%201&page=3") << QByteArray();
    // The search text a&b=c d+e must stay one value: a%26b%3Dc%20d%2Be.
    QTest::newRow("search: id in the path, text as one query value")
        << "searchForTestInPriceList" << QByteArray("[]") << QByteArray("GET")
        << QByteArray("/api/price-list-tests/pl%2F1?query=a%26b%3Dc%20d%2Be") << QByteArray();
    QTest::newRow("add a test price: analysisId and priceListId first")
        << "addNewTestPricingInPriceList" << kPricing << QByteArray("POST")
        << QByteArray("/api/price-list-tests") << kSentPricing;
    // An empty object passes here, whereas a created test price without a name is an error in the
    // malformed table.
    QTest::newRow("update a test price") << "updateTestPricingData" << QByteArray("{}") << QByteArray("PUT")
                                         << QByteArray("/api/price-list-tests") << kSentPricing;
    // The answer has no "totalElements" and is accepted; the test price page insists on that
    // count.
    QTest::newRow("platform branches page")
        << "getAllPlatformBranches" << QByteArray(R"({"content":[]})") << QByteArray("GET")
        << QByteArray("/api/branches/all?page=2") << QByteArray();
}

void TestPriceLists::requests() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    Fixture f([&](const auto &) { return Reply::json(answer); });

    // Comes first because the request exists once the task has ended, and because a failure text
    // says more than a mismatch further down.
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository, m_workbook)), QString());

    // A second request would mean a hidden retry or reload. Returning here on zero requests also
    // protects the constFirst() calls below.
    QCOMPARE(f.server->requests().size(), 1);
    const auto &request = f.server->requests().constFirst();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("Authorization"), kToken);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("content-type"), body.isEmpty() ? QByteArray() : QByteArray("application/json"));
    // Taken from the recorder rather than the server, as a client-side time-out is not part of
    // what is sent. Each operation in the table must carry the same value.
    QCOMPARE(f.recorder->requests.constFirst().timeout.receiveMs, 20000);
}

// Answers with plain text and status 200: the import must count as a success even though "imported
// 12 rows" is not JSON. The checks then follow the order of the parts, so moving a form field
// breaks the test.
void TestPriceLists::importSendsTheWorkbookAsAForm() {
    Fixture f([](const auto &) { return Reply::text("imported 12 rows", 200); });
    QCOMPARE(QCoro::waitFor(operations().value("importPriceListExcelFile")(f.repository, m_workbook)),
             QString());

    QCOMPARE(f.server->requests().size(), 1);
    const auto &request = f.server->requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/excel/import"));
    QCOMPARE(request.header("Authorization"), kToken);
    const auto parts = parseMultipart(request);
    // Has to hold before parts is indexed up to 2. The catalogue import sends two parts; the third
    // here is the price list id.
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0].name, QByteArray("file"));
    QCOMPARE(parts[0].fileName, std::optional<QByteArray>("prices.xlsx"));
    QCOMPARE(parts[0].contentType, std::optional<QByteArray>(ExcelHelper::kMediaType));
    QFile workbook(m_workbook);
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    // Compares with the file read back from disk, so the NUL, the line break and the dashes must
    // all survive the form encoding.
    QCOMPARE(parts[0].data, workbook.readAll());
    QCOMPARE(parts[1].name, QByteArray("type"));
    QCOMPARE(parts[1].data, QByteArray("PriceList"));
    // A plain form field must have no file name at all, which is different from an empty one.
    QCOMPARE(parts[1].fileName, std::nullopt);
    QCOMPARE(parts[2].name, QByteArray("productId"));
    QCOMPARE(parts[2].data, QByteArray("pl/1"));
    // The import keeps the client's own time-outs.
    QCOMPARE(f.recorder->requests.constFirst().timeout.receiveMs, 20000);
}

void TestPriceLists::serverTextIsTheFailure_data() {
    addOperationRows(operations().keys());
}

// Uses 409 where the other test programs use 400: the server's text must come through for this
// status as well, for reads, writes and the import alike.
void TestPriceLists::serverTextIsTheFailure() {
    QFETCH(QString, operation);
    Fixture f([](const auto &) { return Reply::text("Price list is locked", 409); });
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository, m_workbook)),
             QStringLiteral("Failure: Price list is locked"));
}

// Fixes a difference between reading and creating. Lists that are fetched get one id per branch,
// with "" for the branch that has none, while a created list leaves branchesIds empty.
void TestPriceLists::branchIdsFollowTheBranchesRead_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("branchesIds");
    QTest::newRow("lists of a workspace") << "forWorkspace" << QStringList{"b1", ""};
    QTest::newRow("one list") << "specific" << QStringList{"b1", ""};
    QTest::newRow("created list keeps none") << "created" << QStringList();
}

void TestPriceLists::branchIdsFollowTheBranchesRead() {
    QFETCH(QString, operation);
    QFETCH(QStringList, branchesIds);
    // Has neither an id nor "branches": both may be missing, and the list then ends up with no
    // branches and no branch ids.
    const QByteArray noBranches = R"({"name":"Second","workspaceId":"w1"})";
    Fixture f([&](const auto &) {
        // A workspace is answered with an array of two lists, the other calls with kList as a
        // single object, so the same list can be checked at the end in each case.
        return Reply::json(operation == "forWorkspace" ? "[" + kList + "," + noBranches + "]" : kList);
    });
    PriceListModel read;
    if (operation == "forWorkspace") {
        const auto result = run(f.repository->getPriceListForWorkspace(QStringLiteral("w1")));
        QVERIFY(result.isValue());
        QCOMPARE(result.value().size(), 2);
        QCOMPARE(result.value()[1].name, QStringLiteral("Second"));
        QCOMPARE(result.value()[1].branches.size(), 0);
        QCOMPARE(result.value()[1].branchesIds, QStringList());
        read = result.value()[0];
    } else {
        // The conditional starts just one of the two calls. Anything other than "specific" creates
        // a list, which matches the third row.
        const auto result =
            run(operation == "specific" ? f.repository->getSpecificPriceList(QStringLiteral("pl1"))
                                        : f.repository->createPriceList(sentList()));
        QVERIFY(result.isValue());
        read = result.value();
    }
    QCOMPARE(read.id, std::optional<QString>("pl1"));
    // Holds for the created list too, so its empty branchesIds does not come from missing
    // branches.
    QCOMPARE(read.branches.size(), 2);
    QCOMPARE(read.branchesIds, branchesIds);
}

void TestPriceLists::testPricingPages_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<qint64>("total");
    // The second record leaves out duration, price and the fee fields and is still read. The total
    // of 57 is far from the two rows, so it cannot be mistaken for their count.
    QTest::newRow("rows in order")
        << QByteArray(R"({"content":[)" + kPricing + "," +
                      R"({"id":{"priceListId":"pl1","testId":"t2"},"instructions":"","name":"ESR"}],)" +
                      R"("totalElements":57})")
        << QStringList{"CBC", "ESR"} << qint64(57);
    // No rows come back, so 12 has to be the server's count and not the size of the page.
    QTest::newRow("empty page still counts")
        << QByteArray(R"({"content":[],"totalElements":12})") << QStringList() << qint64(12);
}

void TestPriceLists::testPricingPages() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, names);
    QFETCH(qint64, total);
    Fixture f([&](const auto &) { return Reply::json(answer); });
    const auto result = run(f.repository->getTestsPricingDataForSpecificPriceList(0, QStringLiteral("pl1")));
    QVERIFY(result.isValue());
    QStringList read;
    // Gathers the names so that one comparison covers both the number of rows and their order.
    for (const auto &pricing : result.value().first)
        read.append(pricing.name);
    QCOMPARE(read, names);
    QCOMPARE(result.value().second, total);
}

// Three calls share one fixture, and the callback chooses the answer by path and then by method.
// The branches request has to be caught by its path, or it would fall through to the list of test
// prices.
void TestPriceLists::answersAreRead() {
    Fixture f([](const ScriptedHttpServer::Request &request) {
        if (request.path() == "/api/branches/all")
            return Reply::json(R"({"content":[{"id":"b9","name":"Airport"},{"name":"Port"}],)"
                               R"("totalElements":2,"size":20})");
        if (request.method == "POST")
            return Reply::json(kPricing);
        return Reply::json("[" + kPricing + "]");
    });
    // What is sent and what is answered differ on purpose of the check: price 150.5 against 150
    // and test id "t 1" against "t1". The Id in the comparison below needs its extra parentheses,
    // because the preprocessor would split the macro argument at the comma inside the braces.
    const auto created = run(f.repository->addNewTestPricingInPriceList(sentPricing()));
    QVERIFY(created.isValue());
    // The record the server answers, not the one sent.
    QCOMPARE(created.value().id, (Id{QStringLiteral("pl1"), QStringLiteral("t1")}));
    QCOMPARE(created.value().price, 150.0);
    QCOMPARE(created.value().fixedFies, 5.0);

    const auto found =
        run(f.repository->searchForTestInPriceList(QStringLiteral("pl1"), QStringLiteral("cb")));
    QVERIFY(found.isValue());
    QCOMPARE(found.value().size(), 1);
    QCOMPARE(found.value()[0].instructions, QStringLiteral("Fasting"));

    const auto branches = run(f.repository->getAllPlatformBranches(0));
    QVERIFY(branches.isValue());
    QCOMPARE(branches.value().size(), 2);
    QCOMPARE(branches.value()[0]->id, std::optional<QString>("b9"));
    // This branch was answered without an id and is still in the page, in its original place.
    QCOMPARE(branches.value()[1]->name, QStringLiteral("Port"));
}

// The rows show two kinds of failure. A wrong type at the top of the answer gives the general
// wrongShape text; a fault further in gives a FormatException naming the model or page and the
// field. In the rows with two records the first is valid, so they also show that no partial list
// is returned.
void TestPriceLists::malformedAnswersFailTheWholeCall_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("failure");

    const QString wrongShape =
        QStringLiteral("Failure: There is something wrong while trying to parse the data!");
    QTest::newRow("one list of two without workspaceId")
        << "getPriceListForWorkspace"
        << "[" + kList + R"(,{"name":"x"}])"
        << R"(Failure: FormatException: PriceListModel: "workspaceId" is required)";
    // A page object is not unwrapped for this call: it wants the bare array, even though "content"
    // holds one.
    QTest::newRow("an object where the lists were expected")
        << "getPriceListForWorkspace" << QByteArray(R"({"content":[]})") << wrongShape;
    QTest::newRow("a list where one list was expected")
        << "getSpecificPriceList" << QByteArray("[]") << wrongShape;
    QTest::newRow("page content not a list")
        << "getTestsPricingDataForSpecificPriceList" << QByteArray(R"({"content":{},"totalElements":1})")
        << R"(Failure: FormatException: test pricing page: "content" must be a list)";
    // 1.5 is a valid JSON number but no count, and it is refused rather than rounded.
    QTest::newRow("page count not an integer")
        << "getTestsPricingDataForSpecificPriceList" << QByteArray(R"({"content":[],"totalElements":1.5})")
        << R"(Failure: FormatException: test pricing page: "totalElements" must be an integer)";
    // A missing count is an error and is not taken as 0 or as the number of rows.
    QTest::newRow("page without a count")
        << "getTestsPricingDataForSpecificPriceList" << QByteArray(R"({"content":[]})")
        << R"(Failure: FormatException: test pricing page: "totalElements" is required)";
    QTest::newRow("one test price without its key")
        << "searchForTestInPriceList"
        << "[" + kPricing + R"(,{"instructions":"","name":"ESR"}])"
        << R"(Failure: FormatException: TestPricingDataModel: "id" is required)";
    QTest::newRow("one branch of the page without a name")
        << "getAllPlatformBranches" << QByteArray(R"({"content":[{"id":"b1","name":"A"},{"id":"b2"}]})")
        << R"(Failure: FormatException: BranchModel: "name" is required)";
    // The answer to a create is read as strictly as a search result, so the call fails although
    // the server accepted the request.
    QTest::newRow("created test price without a name")
        << "addNewTestPricingInPriceList"
        << QByteArray(R"({"id":{"priceListId":"p","testId":"t"},"instructions":""})")
        << R"(Failure: FormatException: TestPricingDataModel: "name" is required)";
}

void TestPriceLists::malformedAnswersFailTheWholeCall() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, answer);
    QFETCH(QString, failure);
    Fixture f([&](const auto &) { return Reply::json(answer); });
    // Compares the full text, so a change of wording in a parse error shows up here as well.
    QCOMPARE(QCoro::waitFor(operations().value(operation)(f.repository, m_workbook)), failure);
}

// A QCoreApplication is enough: it supplies the event loop for waitFor, and the file dialogs are
// replaced by FakeFileDialogs.
QTEST_GUILESS_MAIN(TestPriceLists)
#include "tst_price_lists.moc"
