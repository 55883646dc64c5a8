// Orders data access against a scripted server: the page request, how a page
// of orders is read, and how one bad order fails the page.
#include "DataAccessFixture.h"

#include "core/data/orders/data_sources/ApiEndpoint.h"
#include "core/data/orders/data_sources/OrdersRemoteDataSource.h"
#include "core/data/orders/repositories/OrdersRepository.h"

using namespace dataaccess;

namespace {

// The value of %1 goes into both the id and the barcode, so order("o1", "SUBMITTED") has id "o1"
// and barcode "B-o1". Both values are inserted as they are, without JSON escaping, so they must
// hold no quotes or backslashes.
QByteArray order(const char *id, const char *status) {
    return QStringLiteral(
               R"({"id":"%1","barcode":"B-%1","orderStatus":"%2","patientId":"p1","doctorId":"d1",)"
               R"("receivedWorkSpace":{"id":"w2","name":"Lab Two"},"senderBranch":{"id":"b1","name":"Main"},)"
               R"("total":100,"totalCommission":10,"totalFies":5,"cost":85,"createdAt":"2024-05-01T09:07:00.000Z"})")
        .arg(QLatin1String(id), QLatin1String(status))
        .toUtf8();
}

// The repository reaches the scripted server through the fixture's main module. That module's
// session callback points back into the fixture, so the fixture has to outlive every call made
// here.
std::shared_ptr<OrdersRepository> repositoryOf(Fixture &fixture) {
    return std::make_shared<OrdersRepository>(std::make_shared<OrdersRemoteDataSource>(fixture.mainModule));
}

// The ids and statuses of a page, or the failure's message.
QString outcomeOf(const Result<QList<TarvexOrderModel>> &result) {
    // The value is read only once a failure is ruled out. Either way the result is one text, so a
    // table row can state a page or a failure in the same column.
    if (result.isFailure())
        return result.failure().message;
    QStringList orders;
    // Two orders read as "o1 SUBMITTED, o2 FINISHED", in the order of the page; an empty page
    // gives an empty text.
    for (const TarvexOrderModel &item : result.value())
        orders << item.id + u' ' + item.orderStatus.name();
    return orders.join(QStringLiteral(", "));
}

} // namespace

// Qt Test pairs each slot with the "_data" slot of the same name and runs it once per row, so the
// two names must change together.
class TestOrdersData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endpoint_data();
    void endpoint();
    void pageRequest_data();
    void pageRequest();
    void answers_data();
    void answers();
};

// Pages count from 0. The analysis flag picks which of the two addresses a row checks.
void TestOrdersData::endpoint_data() {
    QTest::addColumn<bool>("analysis");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("orders, first page") << false << 0 << QStringLiteral("/api/orders?page=0");
    QTest::newRow("orders, page 12") << false << 12 << QStringLiteral("/api/orders?page=12");
    QTest::newRow("master tests, first page") << true << 0 << QStringLiteral("/api/analysis/all?page=0");
    QTest::newRow("master tests, page 7") << true << 7 << QStringLiteral("/api/analysis/all?page=7");
}

// The text form and the (path, query) form the data sources send must name
// the same address.
void TestOrdersData::endpoint() {
    QFETCH(bool, analysis);
    QFETCH(int, page);
    QFETCH(QString, expected);
    const QString text = analysis ? ApiEndpoint::allAnalysis(page) : ApiEndpoint::getAllOrders(page);
    QCOMPARE(text, expected);
    const QString path = analysis ? ApiEndpoint::allAnalysisPath() : ApiEndpoint::allOrdersPath();
    const QueryParams query =
        analysis ? ApiEndpoint::allAnalysisQuery(page) : ApiEndpoint::allOrdersQuery(page);
    // A failed QCOMPARE leaves the function, so front() below is not reached with an empty query.
    QCOMPARE(query.size(), 1);
    // The parts are joined without percent-encoding, which is enough for plain page numbers:
    // "/api/orders", "page" and "12" give "/api/orders?page=12".
    QCOMPARE(path + QLatin1Char('?') + query.front().first + QLatin1Char('=') + query.front().second,
             expected);
}

// The workspace must show up in the header alone: page 3 of "w-77" still has the target
// "/api/orders?page=3".
void TestOrdersData::pageRequest_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("workspaceId");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("first page") << 0 << QStringLiteral("w1") << QByteArray("/api/orders?page=0")
                                << QByteArray("w1");
    QTest::newRow("later page") << 3 << QStringLiteral("w-77") << QByteArray("/api/orders?page=3")
                                << QByteArray("w-77");
}

void TestOrdersData::pageRequest() {
    QFETCH(int, page);
    QFETCH(QString, workspaceId);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, header);
    // The answer ignores the request, so a wrong page or workspace shows only in the recorded
    // request checked below.
    ScriptedHttpServer server([](const Request &) {
        return jsonReply('[' + order("o1", "SUBMITTED") + ',' + order("o2", "FINISHED") + ']');
    });
    Fixture fixture(server.url());

    const auto result = await(repositoryOf(fixture)->getOrders(page, workspaceId));
    QCOMPARE(outcomeOf(result), QStringLiteral("o1 SUBMITTED, o2 FINISHED"));

    // One call must cause exactly one request. This also guards constFirst() on the next line.
    QCOMPARE(server.requests().size(), 1);
    const Request &request = server.requests().constFirst();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, target); // no page size: the server chooses it
    QVERIFY(carriesMainCredentials(request));
    // The helper matches names regardless of case but returns them as sent, so a single
    // "WorkSpaceID" proves both the spelling and that the header is not repeated.
    QCOMPARE(headerSpellings(request, "WorkSpaceID"), QList<QByteArray>{"WorkSpaceID"});
    QCOMPARE(request.header("WorkSpaceID"), header);
    QCOMPARE(request.body, QByteArray());
}

// The outcome column holds either the listing made by outcomeOf() or the failure's message.
void TestOrdersData::answers_data() {
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("empty page: no more orders") << jsonReply("[]") << QString();
    // The first order is good, yet nothing of it is in the outcome: one unreadable order costs the
    // whole page.
    QTest::newRow("unknown status fails the page")
        << jsonReply('[' + order("o1", "SUBMITTED") + ',' + order("o2", "CANCELLED") + ']')
        << QStringLiteral("Invalid argument: `CANCELLED` is not one of the supported values: "
                          "ALL, SUBMITTED, PROCESSING, FINISHED");
    QTest::newRow("order missing a required key fails the page")
        << jsonReply('[' + order("o1", "SUBMITTED") + R"(,{"id":"o2"}])")
        << QStringLiteral("FormatException: TarvexOrderModel: \"barcode\" is required");
    // Orders are expected as a bare list, so the "content" wrapper that paged answers use
    // elsewhere is refused here.
    QTest::newRow("page answered as an object")
        << jsonReply(R"({"content":[]})")
        << QStringLiteral("There is something wrong while trying to parse the data!");
    QTest::newRow("server's plain-text message")
        << Reply::text("Workspace is suspended", 403) << QStringLiteral("Workspace is suspended");
}

void TestOrdersData::answers() {
    QFETCH(Reply, reply);
    QFETCH(QString, outcome);
    // The handler holds a reference to reply, which is declared before the server and therefore
    // outlives it.
    ScriptedHttpServer server([&](const Request &) { return reply; });
    Fixture fixture(server.url());
    QCOMPARE(outcomeOf(await(repositoryOf(fixture)->getOrders(0, QStringLiteral("w1")))), outcome);
}

QTEST_GUILESS_MAIN(TestOrdersData)
#include "tst_orders_data.moc"
