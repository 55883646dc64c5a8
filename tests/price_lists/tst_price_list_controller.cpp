// The price list details controller and the branches picker controller
// against a scripted server: the test prices paged and searched, the branch
// removal, the list's fields, the activation switch, the import, the forms'
// results, the picker's paging and selection, and each stopping quietly when
// its page closes mid-request.

#include "HttpSettled.h"
#include "PriceListsTestSupport.h"

#include "core/controllers/operations/price_list_details/AddBranchesToPriceListController.h"
#include "core/controllers/operations/price_list_details/PriceListController.h"
#include "core/navigation/PageEntry.h"
#include "core/navigation/Routes.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace pricelists;

namespace {

// Turns rows into their test ids with order and duplicates kept, so one QCOMPARE checks which rows
// are there and how they are sorted, and a failure prints ids instead of pointers.
QStringList testIds(const QList<TestPricingDataModelPtr> &rows) {
    QStringList ids;
    for (const auto &row : rows)
        ids << row->id.testId;
    return ids;
}

// The id is optional. A branch without one adds an empty string instead of being skipped, so the
// result has as many entries as the input and a missing id shows up as a mismatch.
QStringList branchIds(const QList<BranchModelPtr> &branches) {
    QStringList ids;
    for (const auto &branch : branches)
        ids << branch->id.value_or(QString());
    return ids;
}

// Collects the page parameter of the matching requests as text, in the order requestsTo gives
// them. Two loads followed by a reload read as "0", "1", "0", which is how the tests tell a
// restart from a further page.
QStringList pagesAsked(const Environment &env, const QByteArray &path) {
    QStringList pages;
    for (const Request *request : env.requestsTo(path))
        pages << queryValue(*request, QStringLiteral("page"));
    return pages;
}

} // namespace

// Qt Test runs a slot once for each row of the slot named the same with _data added. The test
// bodies build their own Environment and controller, so no request, snack bar or loaded row
// carries over between rows.
class TestPriceListController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testsPaging_data();
    void testsPaging();
    void reloadStartsOverFromPageZero();
    void search_data();
    void search();
    void branchRemoval_data();
    void branchRemoval();
    void listFieldsWrittenOnlyWhenSaved_data();
    void listFieldsWrittenOnlyWhenSaved();
    void activationSwitch_data();
    void activationSwitch();
    void importReloadsOrKeepsErrorLonger_data();
    void importReloadsOrKeepsErrorLonger();
    void formsGiveBack();
    void failedLoadByAddress();
    void pickerPaging_data();
    void pickerPaging();
    void pickerSelectionOrderAndSave_data();
    void pickerSelectionOrderAndSave();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
};

// The answers are handed out by order of call, not by the page asked for, and the test loads once
// per answer. A row therefore needs one status per answer, and "requested" tells which page
// numbers the controller chose by itself.
void TestPriceListController::testsPaging_data() {
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("requested");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("errors");

    // Two pages of ten out of 25: 20 rows are loaded and the next page to ask is 2, since pages
    // count from zero.
    QTest::newRow("two pages") << QList<QByteArray>{pricingPage(0, 10, 25), pricingPage(10, 10, 25)}
                               << QList<int>{200, 200} << QStringList{"0", "1"} << 20 << 2 << qint64(25) << 0;
    // Nothing loaded yet: an empty page neither advances nor takes its total.
    QTest::newRow("empty first page asked again")
        << QList<QByteArray>{pricingPage(0, 0, 7), pricingPage(0, 0, 7)} << QList<int>{200, 200}
        << QStringList{"0", "0"} << 0 << 0 << qint64(0) << 0;
    // Once something is loaded the page number moves past an empty page.
    QTest::newRow("empty page after loaded advances")
        << QList<QByteArray>{pricingPage(0, 10, 25), pricingPage(0, 0, 30), pricingPage(20, 5, 25)}
        << QList<int>{200, 200, 200} << QStringList{"0", "1", "2"} << 15 << 3 << qint64(25) << 0;
    // The failure leaves the page number at 1, so the next load would ask for the failed page
    // again instead of leaving a gap of ten rows. The total of 25 from the first page stays too.
    QTest::newRow("failed page keeps what was loaded")
        << QList<QByteArray>{pricingPage(0, 10, 25), R"({"message":"Database is down"})"}
        << QList<int>{200, 500} << QStringList{"0", "1"} << 10 << 1 << qint64(25) << 1;
    // The status is 200, but content is an object where a list belongs. It has to end like a
    // failed request: one error, the page still 0, and the 3 in totalElements not taken over.
    QTest::newRow("wrong shape is a failure")
        << QList<QByteArray>{R"({"content":{},"totalElements":3})"} << QList<int>{200} << QStringList{"0"}
        << 0 << 0 << qint64(0) << 1;
}

// Runs the loads one after the other against the scripted answers, then checks both sides: what
// the server was asked and what the controller holds afterwards.
void TestPriceListController::testsPaging() {
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, requested);
    QFETCH(int, loaded);
    QFETCH(int, nextPage);
    QFETCH(qint64, total);
    QFETCH(int, errors);
    // Captured by reference in the handler below, so it is declared before the Environment and
    // outlives it.
    int call = 0;
    Environment env([&](const Request &) {
        const int at = call++;
        // value() makes an unexpected extra request harmless to the test program: it gets an empty
        // body with status 200 instead of an index out of range, and the comparison of the
        // requested pages then reports it.
        return Reply::json(answers.value(at), statuses.value(at, 200));
    });
    PriceListController controller(kListId, handedList(), env.repository());
    // Each load is awaited before the next starts, because the page number to ask for depends on
    // how the previous answer ended.
    for (qsizetype i = 0; i < answers.size(); ++i)
        QCoro::waitFor(controller.getTestsPricingForSpecificPriceList());
    QCOMPARE(pagesAsked(env, "/api/price-list-tests"), requested);
    for (const Request *request : env.requestsTo("/api/price-list-tests"))
        QCOMPARE(queryValue(*request, QStringLiteral("priceListId")), kListId);
    QCOMPARE(controller.testsPricingList().size(), loaded);
    QCOMPARE(controller.page(), nextPage);
    QCOMPARE(controller.totalElements(), total);
    QCOMPARE(env.ofKind(Kind::error).size(), errors);
    // Checked for the failing rows as well: a loading flag left set after an error would keep the
    // table in its loading state.
    QVERIFY(!controller.isLoadingTests());
}

// Starts a third page load and a reload on top of it, without waiting in between. Whichever answer
// comes back first, the table has to end with page 0 alone.
void TestPriceListController::reloadStartsOverFromPageZero() {
    Environment env;
    PriceListController controller(kListId, handedList(), env.repository());
    QCoro::waitFor(controller.getTestsPricingForSpecificPriceList());
    QCoro::waitFor(controller.getTestsPricingForSpecificPriceList());
    // A page that was on its way when the list started over is not appended.
    auto stale = controller.getTestsPricingForSpecificPriceList();
    // The request for page 2 has already gone out here, since a QCoro task runs up to its first
    // suspension as soon as it is called. That is why "2" stands before the last "0" in the pages
    // asked.
    QCoro::waitFor(controller.reloadTestsPricing());
    // The older load has to finish before the checks, or rows it appended late would go unnoticed.
    // The task can only be moved, hence std::move.
    QCoro::waitFor(std::move(stale));
    QCOMPARE(pagesAsked(env, "/api/price-list-tests"), (QStringList{"0", "1", "2", "0"}));
    QCOMPARE(testIds(controller.testsPricingList()).first(), QStringLiteral("t0"));
    // Ten rows and next page 1 are the state after a single first page. Had the older answer been
    // appended, there would be more than ten rows.
    QCOMPARE(controller.testsPricingList().size(), 10);
    QCOMPARE(controller.page(), 1);
}

// "sent" and "searching" are separate columns because they differ when the server fails: the
// request did go out, yet the controller is no longer in search mode afterwards.
void TestPriceListController::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<QStringList>("results");
    // The space in the text makes the row also check that the query reaches the server unharmed
    // after being encoded into the address.
    QTest::newRow("hit") << "cbc x" << 200 << true << true << QStringList{"t99"};
    QTest::newRow("empty text leaves without a request") << "" << 200 << false << false << QStringList{};
    QTest::newRow("failure leaves search mode") << "cbc" << 500 << true << false << QStringList{};
}

void TestPriceListController::search() {
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(bool, sent);
    QFETCH(bool, searching);
    QFETCH(QStringList, results);
    // Only the status is replaced, so the 500 row still carries the body of a normal answer. The
    // controller must go by the status and must not show rows it could parse from a failed answer.
    Environment env([status](const Request &request) {
        Reply reply = Answers{}(request);
        reply.status = status;
        return reply;
    });
    PriceListController controller(kListId, handedList(), env.repository());
    QCoro::waitFor(controller.searchForTestInPriceList(text));
    // The search address ends in the list's id, which sets it apart from the paged address that
    // takes the id as a parameter.
    const auto searches = env.requestsTo("/api/price-list-tests/" + kListId.toUtf8());
    QCOMPARE(searches.size(), sent ? 1 : 0);
    // The guard matters because first() on an empty list is not allowed, and the empty text row
    // sends nothing.
    if (sent)
        QCOMPARE(queryValue(*searches.first(), QStringLiteral("query")), text);
    QCOMPARE(controller.isSearching(), searching);
    QVERIFY(!controller.isLoadingTests());
    QCOMPARE(testIds(controller.searchedTests()), results);
    QCOMPARE(env.ofKind(Kind::error).size(), status == 200 ? 0 : 1);
}

// "sentIds" is what the request proposes, "idsAfter" and "branchesAfter" what the record holds
// once the answer is in. They part only when the server refuses: with b1 removed from b1, b2 the
// body carries b2, while the record keeps both.
void TestPriceListController::branchRemoval_data() {
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("sentIds");
    QTest::addColumn<QStringList>("idsAfter");
    QTest::addColumn<QStringList>("branchesAfter");
    // The list holds b1 twice: only the first id goes, every b1 branch goes.
    QTest::newRow("duplicate id") << QStringList{"b1", "b2", "b1"} << "b1" << 200 << QStringList{"b2", "b1"}
                                  << QStringList{"b2", "b1"} << QStringList{"b2"};
    QTest::newRow("last one") << QStringList{"b1", "b2"} << "b2" << 200 << QStringList{"b1"}
                              << QStringList{"b1"} << QStringList{"b1"};
    QTest::newRow("refused keeps the record") << QStringList{"b1", "b2"} << "b1" << 400 << QStringList{"b2"}
                                              << QStringList{"b1", "b2"} << QStringList{"b1", "b2"};
}

// Follows one removal through its three stages: marked as running, sent as a PUT with the
// remaining ids, and settled with the record either changed or left as it was.
void TestPriceListController::branchRemoval() {
    QFETCH(QStringList, branches);
    QFETCH(QString, removed);
    QFETCH(int, status);
    QFETCH(QStringList, sentIds);
    QFETCH(QStringList, idsAfter);
    QFETCH(QStringList, branchesAfter);
    Environment env([status](const Request &) {
        return status == 200 ? Reply::json("{}") : Reply::text("Not allowed", status);
    });
    // The test keeps its own pointer to the handed list, because the controller works on that same
    // record and the results are read back through it.
    const PriceListModelPtr list = handedList(listJson(branches));
    PriceListController controller(kListId, list, env.repository());
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    // The task is held instead of awaited, so the check below sees the state between sending and
    // answer, when the branch is marked as being deleted.
    auto running = controller.deletePriceListBranches(removed);
    QVERIFY(controller.deletingBranchId() == removed);
    QCoro::waitFor(std::move(running));
    const auto sent = env.requestsTo("/api/price-list");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first()->method, QByteArray("PUT"));
    QCOMPARE(idsIn(bodyOf(*sent.first())["branchesIds"]), sentIds);
    QCOMPARE(list->branchesIds, idsAfter);
    QCOMPARE(branchIds(list->branches), branchesAfter);
    // The mark has to go after a refusal too, otherwise the branch would look as if its removal
    // were still running.
    QVERIFY(!controller.deletingBranchId());
    // Two refreshes are expected for a removal, also for a refused one, as the mark changes twice:
    // set at the start and cleared at the end.
    QCOMPARE(refreshes.size(), 2);
    // The signal's first argument is the list of tags. Naming the branches tag alone keeps the
    // redraw to the branches instead of the whole page.
    QCOMPARE(refreshes.last().first().toStringList(), QStringList{PriceListController::branchesTag});
    if (status == 200)
        QCOMPARE(env.ofKind(Kind::success).constFirst().text, QStringLiteral("Deleted Successfully"));
    else
        QCOMPARE(env.ofKind(Kind::error).constFirst().text, QStringLiteral("Not allowed"));
}

void TestPriceListController::listFieldsWrittenOnlyWhenSaved_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("saved") << 200;
    QTest::newRow("refused") << 500;
}

// Compares the body sent with the record afterwards. The body has the new values in both rows,
// while the record takes them only when the server accepts.
void TestPriceListController::listFieldsWrittenOnlyWhenSaved() {
    QFETCH(int, status);
    Environment env([status](const Request &) {
        return status == 200 ? Reply::json("{}") : Reply::text("The list is busy right now.", status);
    });
    const PriceListModelPtr list = handedList();
    PriceListController controller(kListId, list, env.repository());
    // Only the fields set here count as changes. minimumFees is left unset, so the 20.0 checked in
    // the body below has to come from the existing record.
    PriceListController::ListChanges changes;
    changes.serviceFeesPercent = 0.25;
    changes.mainPriceList = true;
    QCoro::waitFor(controller.updateSpecificPriceList(changes));
    const auto body = bodyOf(*env.requestsTo("/api/price-list").constFirst());
    // The body carries the changed fields and keeps the others.
    QCOMPARE(body["serviceFeesPercent"].get<double>(), 0.25);
    QCOMPARE(body["mainPriceList"].get<bool>(), true);
    QCOMPARE(body["minimumFees"].get<double>(), 20.0);
    QCOMPARE(idsIn(body["branchesIds"]), (QStringList{"b1", "b2"}));
    const bool saved = status == 200;
    // 0.15 is the value the handed list starts with. A refused save must leave it, or the page
    // would show a fee the server does not have.
    QCOMPARE(list->serviceFeesPercent, saved ? 0.25 : 0.15);
    QCOMPARE(list->mainPriceList, saved);
    QCOMPARE(env.ofKind(saved ? Kind::success : Kind::error).size(), 1);
}

// The active state is a number here, 1.0 for on and 0.0 for off. "sent" is the opposite of
// "active" in each row, while "after" equals "sent" only if the server accepted.
void TestPriceListController::activationSwitch_data() {
    QTest::addColumn<double>("active");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("message");
    // The message is compared as a whole and begins with the test's name. The two success texts
    // are not built alike: only the one for switching on has a colon.
    QTest::newRow("switch off") << 1.0 << 200 << 0.0 << 0.0 << "CBC Deactivated Successfully";
    QTest::newRow("switch on") << 0.0 << 200 << 1.0 << 1.0 << "CBC Activated: Successfully";
    QTest::newRow("refused") << 1.0 << 500 << 0.0 << 1.0 << "The list is busy right now.";
}

void TestPriceListController::activationSwitch() {
    QFETCH(double, active);
    QFETCH(int, status);
    QFETCH(double, sent);
    QFETCH(double, after);
    QFETCH(QString, message);
    Environment env([status](const Request &) {
        return status == 200 ? Reply::json("{}") : Reply::text("The list is busy right now.", status);
    });
    PriceListController controller(kListId, handedList(), env.repository());
    // The row is made by hand and the controller has loaded no page, so the switch must work on
    // the row it is given, without looking it up in the table.
    auto row = std::make_shared<TestPricingDataModel>(TestPricingDataModel::fromJson(nlohmann::json::parse(
        pricingJson(QStringLiteral("t7"), QStringLiteral("CBC"), active).toStdString())));
    // Held unfinished so that the running state can be seen: the row counts as switching while its
    // value is still the old one.
    auto running = controller.changeTestsPricingActivation(row);
    QVERIFY(controller.isSwitching(row));
    // The row keeps its value until the server answers.
    QCOMPARE(row->active, active);
    QCoro::waitFor(std::move(running));
    const auto body = bodyOf(*env.requestsTo("/api/price-list-tests").constFirst());
    QCOMPARE(body["analysisId"].get<std::string>(), std::string("t7"));
    QCOMPARE(body["active"].get<double>(), sent);
    QCOMPARE(row->active, after);
    QVERIFY(!controller.isSwitching(row));
    // Counts the snack bars of all kinds, so a success message shown next to an error would fail
    // the test.
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars.first().text, message);
}

void TestPriceListController::importReloadsOrKeepsErrorLonger_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("imported") << 200;
    QTest::newRow("refused") << 422;
}

void TestPriceListController::importReloadsOrKeepsErrorLonger() {
    QFETCH(int, status);
    Environment env([status](const Request &request) {
        Reply reply = Answers{}(request);
        // Only the import answer is scripted; the table's pages keep their usual answers. The body
        // says "Bad sheet" for status 200 as well, so the success text cannot be taken from it.
        if (request.path() == "/excel/import") {
            reply.status = status;
            reply.body = R"({"message":"Bad sheet"})";
        }
        return reply;
    });
    PriceListController controller(kListId, handedList(), env.repository());
    // Two pages are loaded first so that the outcome can be told from the row count: 10 means the
    // table started over, 20 means it was left alone.
    QCoro::waitFor(controller.getTestsPricingForSpecificPriceList());
    QCoro::waitFor(controller.getTestsPricingForSpecificPriceList());
    QCoro::waitFor(controller.importExcelFile(env.workbook()));
    QVERIFY(!controller.isImporting());
    QCOMPARE(env.requestsTo("/excel/import").size(), 1);
    if (status == 200) {
        QCOMPARE(pagesAsked(env, "/api/price-list-tests"), (QStringList{"0", "1", "0"}));
        QCOMPARE(controller.testsPricingList().size(), 10);
        QCOMPARE(env.ofKind(Kind::success).constFirst().text, QStringLiteral("Imported Successfully"));
    } else {
        QCOMPARE(pagesAsked(env, "/api/price-list-tests"), (QStringList{"0", "1"}));
        QCOMPARE(controller.testsPricingList().size(), 20);
        // A refused sheet keeps its message up for ten seconds, and the rows already loaded stay
        // as they are.
        QCOMPARE(env.ofKind(Kind::error).constFirst().durationInSec, 10);
    }
}

// Opens the add form twice and the edit form once. Each call suspends until its page is popped,
// and the value given to pop() is what the controller goes on with.
void TestPriceListController::formsGiveBack() {
    Environment env;
    // The details page sits under the forms: a lone page cannot be popped.
    env.navigator.replaceAll(QString::fromLatin1(Routes::priceListDetails));
    PriceListController controller(kListId, handedList(), env.repository());
    QCoro::waitFor(controller.getTestsPricingForSpecificPriceList());
    QSignalSpy refreshes(&controller, &MyController::refreshed);

    // The add form gives back the created record: it joins the table.
    auto adding = controller.goToAddNewTestPricing();
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::addTestPrice));
    QCOMPARE(env.navigator.current()->queryParameter(QStringLiteral("priceListId")), kListId);
    auto created = std::make_shared<TestPricingDataModel>(TestPricingDataModel::fromJson(
        nlohmann::json::parse(pricingJson(QStringLiteral("t50"), QStringLiteral("Ferritin")).toStdString())));
    // The variant carries the shared pointer, so the row that joins the table must be the created
    // object itself and not a copy. The comparison by pointer below relies on that.
    QVERIFY(env.navigator.pop(QVariant::fromValue(created)));
    QCoro::waitFor(std::move(adding));
    QVERIFY(controller.testsPricingList().constLast() == created);
    // Ten loaded rows plus the new one make 11, and the total goes from 25 to 26 without asking
    // the server again.
    QCOMPARE(controller.testsPricingList().size(), 11);
    QCOMPARE(controller.totalElements(), qint64(26));

    // Closed without a record: nothing changes.
    adding = controller.goToAddNewTestPricing();
    QVERIFY(env.navigator.pop());
    QCoro::waitFor(std::move(adding));
    QCOMPARE(controller.testsPricingList().size(), 11);

    // The edit form gets the very row and the table redraws when it closes.
    const TestPricingDataModelPtr row = controller.testsPricingList().first();
    // Adding a row may already have sent refreshes. Clearing the spy lets the count of one below
    // stand for the closing of the edit form alone.
    refreshes.clear();
    auto editing = controller.goToEditTestPricing(row);
    QCOMPARE(env.navigator.current()->path(), QString::fromLatin1(Routes::editTestPrice));
    QVERIFY(env.navigator.current()->argument().value<TestPricingDataModelPtr>() == row);
    // The form is open and nothing has been redrawn yet, so the refresh found after pop() is
    // caused by the closing.
    QVERIFY(refreshes.isEmpty());
    QVERIFY(env.navigator.pop());
    QCoro::waitFor(std::move(editing));
    QCOMPARE(refreshes.size(), 1);
    QCOMPARE(refreshes.first().first().toStringList(), QStringList{PriceListController::testsTag});
}

void TestPriceListController::failedLoadByAddress() {
    // The handler holds this by reference, so setting it to false later makes the same server
    // answer normally, without a new Environment or controller.
    bool listFails = true;
    Environment env([&listFails](const Request &request) {
        Reply reply = Answers{}(request);
        if (request.path() == "/api/price-list/pl1" && listFails) {
            reply = Reply::text("Price list not found", 404);
        }
        return reply;
    });
    // With no list handed over, the controller has only the id and must fetch the record before
    // anything else can work.
    PriceListController controller(kListId, nullptr, env.repository());
    QCoro::waitFor(controller.getSpecificPriceList());
    QVERIFY(controller.priceListMissing());
    QCOMPARE(env.ofKind(Kind::error).constFirst().text, QStringLiteral("Price list not found"));
    // Nothing on a list that is not there reaches the server.
    QCoro::waitFor(controller.deletePriceListBranches(QStringLiteral("b1")));
    QCoro::waitFor(controller.updateSpecificPriceList({}));
    QCoro::waitFor(controller.importExcelFile(env.workbook()));
    QCoro::waitFor(controller.searchForTestInPriceList(QStringLiteral("cbc")));
    // The failed load is the single request so far. Had one of the four calls above gone through,
    // the count would be higher.
    QCOMPARE(env.server.requests().size(), 1);

    listFails = false;
    // One retry brings back both parts: first the list, then page 0 of its test prices.
    QCoro::waitFor(controller.retryLoading());
    QVERIFY(!controller.priceListMissing());
    QCOMPARE(controller.priceListModel()->branchesIds, (QStringList{"b1", "b2"}));
    QCOMPARE(pagesAsked(env, "/api/price-list-tests"), QStringList{"0"});
    QCOMPARE(controller.testsPricingList().size(), 10);
}

// The inner lists are picked by the page number in the request, unlike in the test prices paging,
// where answers go by order of call. "loads" counts the calls made, which can exceed the requests
// sent.
void TestPriceListController::pickerPaging_data() {
    QTest::addColumn<QList<QStringList>>("pages");
    QTest::addColumn<int>("loads");
    QTest::addColumn<QStringList>("requested");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("reachedEnd");
    QTest::addColumn<int>("nextPage");
    // b1 and b2 are in the list already and never shown.
    QTest::newRow("known branches left out")
        << QList<QStringList>{{"b1", "b3"}, {"b4"}} << 2 << QStringList{"0", "1"} << QStringList{"b3", "b4"}
        << false << 2;
    // Page 0 holds only b1 and b2, so nothing is added. The page number must still move to 1, or
    // each further load would fetch the same page and b5 would never appear.
    QTest::newRow("page with nothing new still advances")
        << QList<QStringList>{{"b1", "b2"}, {"b5"}} << 2 << QStringList{"0", "1"} << QStringList{"b5"}
        << false << 2;
    // After an empty page the scroll asks nothing more.
    QTest::newRow("end stops loading") << QList<QStringList>{{"b3"}, {}, {"b9"}} << 4 << QStringList{"0", "1"}
                                       << QStringList{"b3"} << true << 2;
}

void TestPriceListController::pickerPaging() {
    QFETCH(QList<QStringList>, pages);
    QFETCH(int, loads);
    QFETCH(QStringList, requested);
    QFETCH(QStringList, shown);
    QFETCH(bool, reachedEnd);
    QFETCH(int, nextPage);
    Environment env([&pages](const Request &request) {
        const int page = queryValue(request, QStringLiteral("page")).toInt();
        // A page number past the scripted ones gives an empty list, which the controller reads as
        // the end of the branches.
        return Reply::json(branchesPage(pages.value(page)));
    });
    AddBranchesToPriceListController picker(handedList(), env.repository());
    for (int i = 0; i < loads; ++i)
        QCoro::waitFor(picker.getAllPlatformBranches());
    QCOMPARE(pagesAsked(env, "/api/branches/all"), requested);
    QCOMPARE(branchIds(picker.branches()), shown);
    QCOMPARE(picker.reachedEnd(), reachedEnd);
    QCOMPARE(picker.page(), nextPage);
    // In this row b9 sits on page 2, behind the empty page 1. The four loads never reach it, so
    // only loadMore() can bring it in.
    if (reachedEnd) {
        // "More?" asks the next page again after the end.
        QCoro::waitFor(picker.loadMore());
        QCOMPARE(pagesAsked(env, "/api/branches/all"), requested + QStringList{QString::number(nextPage)});
        QCOMPARE(branchIds(picker.branches()), shown + QStringList{"b9"});
    }
}

void TestPriceListController::pickerSelectionOrderAndSave_data() {
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("idsAfter");
    QTest::addColumn<QStringList>("branchesAfter");
    QTest::newRow("picking order kept")
        << QStringList{"b4", "b3"} << 200 << QStringList{"b4", "b3"} << QStringList{"b1", "b2", "b4", "b3"}
        << QStringList{"b1", "b2", "b4", "b3"};
    // b3 is picked, then b4, then b3 again, which takes it out and leaves b4 alone.
    QTest::newRow("second tap unpicks") << QStringList{"b3", "b4", "b3"} << 200 << QStringList{"b4"}
                                        << QStringList{"b1", "b2", "b4"} << QStringList{"b1", "b2", "b4"};
    // The selection survives the failure, so the user can press again without picking anew, while
    // the list itself is untouched.
    QTest::newRow("failed save keeps the pick") << QStringList{"b4", "b3"} << 500 << QStringList{"b4", "b3"}
                                                << QStringList{"b1", "b2"} << QStringList{"b1", "b2"};
}

void TestPriceListController::pickerSelectionOrderAndSave() {
    QFETCH(QStringList, taps);
    QFETCH(int, status);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, idsAfter);
    QFETCH(QStringList, branchesAfter);
    Environment env([status](const Request &request) {
        Reply reply = Answers{}(request);
        // The status applies to the save alone. The listing of the branches must still succeed, or
        // there would be nothing to pick.
        if (request.path() == "/api/price-list")
            reply.status = status;
        return reply;
    });
    const PriceListModelPtr list = handedList();
    AddBranchesToPriceListController picker(list, env.repository());
    QSignalSpy saved(&picker, &AddBranchesToPriceListController::saved);
    QCoro::waitFor(picker.getAllPlatformBranches());
    for (const QString &id : taps)
        picker.selectBranch(id);
    QCOMPARE(picker.selectedBranchesIds(), selected);
    // The first save is left unfinished on purpose: the second press below has to meet a save that
    // is still running.
    auto saving = picker.addBranchToPriceList();
    QVERIFY(picker.isSaving());
    // A second press while saving sends nothing more.
    QCoro::waitFor(picker.addBranchToPriceList());
    QCoro::waitFor(std::move(saving));
    const auto sent = env.requestsTo("/api/price-list");
    QCOMPARE(sent.size(), 1);
    // The request carries the complete set of ids, those already in the list first and then the
    // picks in the order they were tapped.
    QCOMPARE(idsIn(bodyOf(*sent.first())["branchesIds"]), QStringList({"b1", "b2"}) + selected);
    QCOMPARE(list->branchesIds, idsAfter);
    QCOMPARE(branchIds(list->branches), branchesAfter);
    QVERIFY(!picker.isSaving());
    QCOMPARE(picker.selectedBranchesIds(), selected);
    // The signal tells that the list was really saved, so a failed save must not emit it.
    QCOMPARE(saved.size(), status == 200 ? 1 : 0);
    if (status == 200)
        QCOMPARE(env.ofKind(Kind::success).constFirst().text, QStringLiteral("Updated Successfully"));
    else
        QCOMPARE(env.ofKind(Kind::error).size(), 1);
}

void TestPriceListController::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("operation");
    // The names steer the if chains in the test. A new name needs its own branch there, because
    // one that is not recognised runs the last case, the import, or the save when it begins with
    // "picker".
    for (const char *name : {"list", "page", "search", "switch", "remove branch", "update list", "import",
                             "picker page", "picker save"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPriceListController::closedWhileRequestRuns() {
    QFETCH(QString, operation);
    // Off while a case prepares its controller, on just before the request under test, which then
    // takes 200 ms and leaves time to delete the controller.
    bool slow = false;
    Environment env([&slow](const Request &request) {
        Reply reply = Answers{}(request);
        reply.delayMs = slow ? 200 : 0;
        return reply;
    });
    std::optional<QCoro::Task<void>> running;
    // Both kinds of controller are created with new because they are deleted by hand in the middle
    // of a request. The pointer is of their common base, so one delete serves both.
    QPointer<MyController> controller;
    qsizetype before = 0;
    if (operation.startsWith(QStringLiteral("picker"))) {
        auto *picker = new AddBranchesToPriceListController(handedList(), env.repository());
        controller = picker;
        if (operation == QStringLiteral("picker save")) {
            QCoro::waitFor(picker->getAllPlatformBranches());
            picker->selectBranch(QStringLiteral("b3"));
        }
        slow = true;
        before = env.server.requests().size();
        running = operation == QStringLiteral("picker page") ? picker->getAllPlatformBranches()
                                                             : picker->addBranchToPriceList();
    } else {
        auto *details = new PriceListController(kListId, handedList(), env.repository());
        controller = details;
        // A first page is needed here: the "switch" case takes its row from it, and the "page"
        // case then asks for the next one.
        QCoro::waitFor(details->getTestsPricingForSpecificPriceList());
        slow = true;
        before = env.server.requests().size();
        if (operation == QStringLiteral("list"))
            running = details->getSpecificPriceList();
        else if (operation == QStringLiteral("page"))
            running = details->getTestsPricingForSpecificPriceList();
        else if (operation == QStringLiteral("search"))
            running = details->searchForTestInPriceList(QStringLiteral("cbc"));
        else if (operation == QStringLiteral("switch"))
            running = details->changeTestsPricingActivation(details->testsPricingList().first());
        else if (operation == QStringLiteral("remove branch"))
            running = details->deletePriceListBranches(QStringLiteral("b1"));
        else if (operation == QStringLiteral("update list"))
            running = details->updateSpecificPriceList({});
        else
            running = details->importExcelFile(env.workbook());
    }
    // The request is at the server, its answer not yet back.
    QTRY_COMPARE(env.server.requests().size(), before + 1);
    // Whatever was shown before the deletion does not count; only messages that come from a
    // request outliving its controller should fail the check at the end.
    env.snackBars.clear();
    delete controller.data();
    // The task object belongs to the test and outlives the controller. It must still run to its
    // end after the deletion, or this wait would not return.
    QCoro::waitFor(std::move(*running));
    // The answer arrived and was dropped; nothing more goes out.
    QVERIFY(httpSettled());
    // The count has not moved since the deletion, so no operation sent a follow-up such as the
    // reload after an import.
    QCOMPARE(env.server.requests().size(), before + 1);
    QVERIFY(env.snackBars.isEmpty());
}

// The test class is declared in a .cpp, so the moc output has to be included below for its slots
// to be known to Qt Test.
QTEST_MAIN(TestPriceListController)
#include "tst_price_list_controller.moc"
