// The workspaces list controller against a scripted server: the page size
// the table's rows per page ask for, which page comes next after full,
// empty and failed pages, the values the two switches send and what they
// show when the server refuses, the search, create and open, and a page
// that closes while its request runs.

#include "HttpSettled.h"
#include "WorkspacesTestSupport.h"

#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "core/navigation/Routes.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace workspacestest;

namespace {

// Parsing is strict: an empty or malformed body throws instead of giving a null value.
nlohmann::json bodyOf(const Request &request) {
    return nlohmann::json::parse(request.body.toStdString());
}

// Builds the record through fromJson() from the same JSON the scripted server sends, so index 7
// becomes id "ws-007" and name "Lab 7". The cast to int is harmless for the small values used
// here.
WorkspaceModelPtr workspaceWith(int index, qint64 active, double verified) {
    return WorkspaceModel::fromJson(workspaceJson(index, verified, static_cast<int>(active)));
}

// Keeps the order of the rows. A row without an id adds an empty string, so the list stays as long
// as the rows and a comparison shows the gap.
QStringList loadedIds(const WorkspacesController &controller) {
    QStringList ids;
    for (const auto &row : controller.workspaces())
        ids << row.workSpace->id.value_or(QString());
    return ids;
}

} // namespace

// Each case makes its own Environment and then a controller over its repository, so no state
// passes between cases. Loading and saving calls return coroutines, and QCoro::waitFor() runs an
// event loop until they finish. The checks then look in three places: the controller's state, the
// requests the server recorded and the snack bars the environment caught. Variables that a reply
// handler captures by reference are declared before the wait that makes the handler run.
class TestWorkspacesController : public QObject {
    Q_OBJECT
private slots:
    void firstRequestIsPageZeroOf55();
    void pageSizeFromRowsPerPage_data();
    void pageSizeFromRowsPerPage();
    void nextPageAfterAnswer_data();
    void nextPageAfterAnswer();
    void pageSizeChangeSkipsNoRowAndRepeatsNone();
    void reloadDropsTheOldListsAnswer();
    void activation_data();
    void activation();
    void verification_data();
    void verification();
    void searchKeepsTheLatestAnswer();
    void createdWorkspaceIsAppended();
    void openingPassesTheRowOrOnlyTheId();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
};

void TestWorkspacesController::firstRequestIsPageZeroOf55() {
    Environment environment(160);
    WorkspacesController controller(environment.repository());
    controller.onInit();
    controller.onInit(); // a second start loads nothing more
    // onInit() does not hand back a task to wait for, so the end of loading is polled.
    QTRY_VERIFY(!controller.loading());
    QCOMPARE(environment.pageRequests().size(), 1);
    const auto &request = environment.pageRequests().first();
    QCOMPARE(queryNumber(request, "page"), 0);
    QCOMPARE(queryNumber(request, "size"), 55);
    QCOMPARE(controller.workspaces().size(), 55);
    QCOMPARE(controller.totalCount(), 160);
    // This is the page to ask for next, not the one last loaded: page 0 is in, so it is 1. The
    // total above comes from the answer's totalElements, not from the 55 rows held.
    QCOMPARE(controller.currentPage(), 1);
}

// The expected sizes match the rows plus five percent, rounded up, and never below 25: 30 rows
// give 31.5 and so 32, 50 give 52.5 and so 53, while 20 give 21 and are raised to 25.
void TestWorkspacesController::pageSizeFromRowsPerPage_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("size");
    QTest::newRow("10") << 10 << 25;
    QTest::newRow("15") << 15 << 25;
    QTest::newRow("20") << 20 << 25;
    QTest::newRow("30") << 30 << 32;
    QTest::newRow("50") << 50 << 53;
    QTest::newRow("100") << 100 << 105;
}

// The size reaches the next request, not only the arithmetic.
void TestWorkspacesController::pageSizeFromRowsPerPage() {
    QFETCH(int, rows);
    QFETCH(int, size);
    QCOMPARE(WorkspacesController::pageSizeFor(rows), size);

    // Enough workspaces to fill even the largest page of 105, so the number of rows loaded must
    // equal the size asked for.
    Environment environment(1000);
    WorkspacesController controller(environment.repository());
    controller.onChangePageSize(rows);
    QCoro::waitFor(controller.getWorkspaces());
    // One request in all: the size change itself is expected to send none, and the load after it
    // sends the only one.
    QCOMPARE(environment.pageRequests().size(), 1);
    QCOMPARE(queryNumber(environment.pageRequests().first(), "size"), size);
    QCOMPARE(controller.workspaces().size(), size);
}

// An answer with rows moves on to the next page, even a short one of 3 out of 3. An answer without
// usable rows keeps the page number, so the next call asks for the same page again.
void TestWorkspacesController::nextPageAfterAnswer_data() {
    QTest::addColumn<Reply>("firstAnswer");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("error");
    QTest::newRow("full page: the next one") << Reply::json(pageBody(0, 55, 160)) << 1 << 55 << QString();
    QTest::newRow("short last page: the next one") << Reply::json(pageBody(0, 3, 3)) << 1 << 3 << QString();
    QTest::newRow("empty page: the same again") << Reply::json(pageBody(0, 0, 160)) << 0 << 0 << QString();
    QTest::newRow("failed page: the same again")
        << Reply::text("Database is busy", 500) << 0 << 0 << QStringLiteral("Database is busy");
    // The total is written as 12.0, a floating-point number, and the answer is expected to be
    // refused as a whole. The empty error column means that a snack bar must appear but its
    // wording is not checked.
    QTest::newRow("unreadable page: the same again")
        << Reply::json(R"({"content": [], "totalElements": 12.0})") << 0 << 0 << QString();
}

void TestWorkspacesController::nextPageAfterAnswer() {
    QFETCH(Reply, firstAnswer);
    QFETCH(int, nextPage);
    QFETCH(int, loaded);
    QFETCH(QString, error);

    // Limits the row's answer to the first page request. Later ones fall through to the
    // environment's normal pages, so the second load below gets a good answer.
    bool answered = false;
    Environment environment(160, [&](const Request &request) -> std::optional<Reply> {
        if (request.path() != "/api/admin/workspaces" || answered)
            return std::nullopt;
        answered = true;
        return firstAnswer;
    });
    WorkspacesController controller(environment.repository());
    QCoro::waitFor(controller.getWorkspaces());
    QCOMPARE(controller.workspaces().size(), loaded);
    QCOMPARE(controller.currentPage(), nextPage);
    // Only the unreadable row has "12.0" in its body; the pages built by pageBody() write their
    // total as an integer.
    const bool failed = firstAnswer.status >= 400 || firstAnswer.body.contains("12.0");
    QCOMPARE(environment.snackBars.size(), failed ? 1 : 0);
    if (failed) {
        QCOMPARE(environment.snackBars.first().kind, SnackBarService::Kind::error);
        if (!error.isEmpty())
            QCOMPARE(environment.snackBars.first().text, error);
    }

    QCoro::waitFor(controller.getWorkspaces());
    // The second request shows that the page number is really used: 1 after a page with rows, 0
    // again after an empty or failed one.
    QCOMPARE(queryNumber(environment.pageRequests().at(1), "page"), nextPage);
    QVERIFY(!controller.loading());
}

// After a page size change no workspace is skipped and none shows twice:
// 55 loaded, then 10 rows a page asks for 25 from row 50 on.
void TestWorkspacesController::pageSizeChangeSkipsNoRowAndRepeatsNone() {
    Environment environment(160);
    WorkspacesController controller(environment.repository());
    QCoro::waitFor(controller.getWorkspaces());
    controller.onChangePageSize(10);
    QCoro::waitFor(controller.getWorkspaces());
    // Page 2 is 55 / 25 rounded down and covers rows 50 to 74. Rows 50 to 54 are already held and
    // must be left out, which makes 75 rows. Page 3 would start at row 75 and lose rows 55 to 74.
    QCOMPARE(queryNumber(environment.pageRequests().at(1), "page"), 2);
    QCOMPARE(queryNumber(environment.pageRequests().at(1), "size"), 25);
    // The size becomes 105, more than the 75 rows held. By the same rounding the list restarts at
    // page 0, which adds rows 75 to 104, and page 1 then adds 105 to 159.
    controller.onChangePageSize(100);
    // The limit on requests ends the loop if the pages stop adding rows, so the comparison below
    // fails instead of the test hanging.
    while (controller.workspaces().size() < 160 && environment.pageRequests().size() < 10)
        QCoro::waitFor(controller.getWorkspaces());

    QStringList expected;
    for (int index = 0; index < 160; ++index)
        expected << workspaceId(index);
    // Comparing whole lists catches a skipped row, a repeated row and a wrong order at once.
    QCOMPARE(loadedIds(controller), expected);
}

void TestWorkspacesController::reloadDropsTheOldListsAnswer() {
    Environment environment(160, [](const Request &request) -> std::optional<Reply> {
        if (request.path() == "/api/admin/workspaces" && queryNumber(request, "page") == 1) {
            auto slow = Reply::json(pageBody(55, 55, 160));
            // Long enough for the page 0 answer of the reload to come in before this one.
            slow.delayMs = 300;
            return slow;
        }
        return std::nullopt;
    });
    WorkspacesController controller(environment.repository());
    QCoro::waitFor(controller.getWorkspaces());
    // A QCoro task starts running when it is called, so this request is already under way when
    // reload() begins.
    auto second = controller.getWorkspaces(); // page 1, slow
    QCoro::waitFor(controller.reload());
    // Waits until the old answer has been handled too. Without this the checks could pass simply
    // because the stale rows had not arrived yet. Had they been accepted, there would be 110 rows
    // and the next page would be 2.
    QCoro::waitFor(std::move(second));
    QCOMPARE(controller.workspaces().size(), 55);
    QCOMPARE(loadedIds(controller).first(), workspaceId(0));
    QCOMPARE(controller.currentPage(), 1);
}

// Only 1 counts as on: it sends 0, and any other value, such as 2, sends 1. The "shown" column is
// the value after the answer: the sent one on success, the old one on a refusal.
void TestWorkspacesController::activation_data() {
    QTest::addColumn<qint64>("active");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("switched off") << qint64(1) << 200 << qint64(0) << qint64(0);
    QTest::newRow("switched on") << qint64(0) << 200 << qint64(1) << qint64(1);
    QTest::newRow("any other value switches on") << qint64(2) << 200 << qint64(1) << qint64(1);
    QTest::newRow("refused: put back on") << qint64(1) << 404 << qint64(0) << qint64(1);
    QTest::newRow("refused: put back off") << qint64(0) << 403 << qint64(1) << qint64(0);
}

void TestWorkspacesController::activation() {
    QFETCH(qint64, active);
    QFETCH(int, status);
    QFETCH(qint64, sent);
    QFETCH(qint64, shown);

    std::optional<qint64> valueWhileSaving;
    // The controller changes this record in place, so the test can read the switch from it at any
    // moment.
    const auto workspace = workspaceWith(7, active, 1);
    Environment environment(160);
    WorkspacesController controller(environment.repository());
    environment.setOther([&](const Request &request) -> std::optional<Reply> {
        if (request.path() != "/api/workspace/change-activation")
            return std::nullopt;
        // Read while the request is being answered, so it holds what the user sees during the
        // save. It stays empty if the server is never asked.
        valueWhileSaving = workspace->active;
        return status == 200 ? Reply::json("{}") : Reply::text("No workspace has the id ws-007.", status);
    });
    QStringList busyWhileSaving;
    // Notes the value at each refresh that happens under the busy mark. The single entry expected
    // below means that the new value and the mark are shown together, in one refresh.
    connect(&controller, &MyController::refreshed, &controller, [&] {
        if (controller.isActivationBusy(workspaceId(7)))
            busyWhileSaving << QString::number(workspace->active);
    });

    QCoro::waitFor(controller.changeWorkspaceActivationValue(workspace));

    const auto requests = environment.requestsTo("/api/workspace/change-activation");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(bodyOf(requests.first())["resourceId"].get<std::string>(), std::string("ws-007"));
    QCOMPARE(bodyOf(requests.first())["active"].get<qint64>(), sent);
    // Changed at once, before the server answered, with its busy mark.
    QCOMPARE(valueWhileSaving, std::optional<qint64>(sent));
    QCOMPARE(busyWhileSaving, QStringList{QString::number(sent)});
    QCOMPARE(workspace->active, shown);
    QVERIFY(!controller.isActivationBusy(workspaceId(7)));
    QCOMPARE(environment.snackBars.size(), 1);
    if (status == 200) {
        QCOMPARE(environment.snackBars.first(),
                 (SnackBarService::Message{SnackBarService::Kind::success, "Updated successfully", 4}));
    } else {
        QCOMPARE(environment.snackBars.first().kind, SnackBarService::Kind::error);
        // The text the server sent with its refusal is shown word for word.
        QCOMPARE(environment.snackBars.first().text, QStringLiteral("No workspace has the id ws-007."));
    }
}

// As with activation, only 1.0 counts as verified, so 0.5 is switched to 1. The message column has
// two uses: it is the snack bar text expected in each row, and in the refused row also the text
// the server answers with.
void TestWorkspacesController::verification_data() {
    QTest::addColumn<double>("verified");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("sent");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("verified: unverify") << 1.0 << 200 << 0 << 0.0 << "Lab 3 has been Unverified Successfully";
    QTest::newRow("unverified: verify") << 0.0 << 200 << 1 << 1.0 << "Lab 3 has been Verified Successfully";
    QTest::newRow("half: verify") << 0.5 << 200 << 1 << 1.0 << "Lab 3 has been Verified Successfully";
    QTest::newRow("refused: unchanged") << 1.0 << 400 << 0 << 1.0 << "Verification is closed";
}

void TestWorkspacesController::verification() {
    QFETCH(double, verified);
    QFETCH(int, status);
    QFETCH(int, sent);
    QFETCH(double, shown);
    QFETCH(QString, message);

    std::optional<double> valueWhileSaving;
    std::optional<bool> busyWhileSaving;
    const auto workspace = workspaceWith(3, 1, verified);
    Environment environment(160);
    WorkspacesController controller(environment.repository());
    // Set after the controller exists, because the handler asks it for the busy mark while the
    // request is open.
    environment.setOther([&](const Request &request) -> std::optional<Reply> {
        if (request.path() != "/api/admin/workspaces/change-verify")
            return std::nullopt;
        // Unlike activation, the record must still hold the old value here; it changes only once
        // the server has accepted.
        valueWhileSaving = workspace->verified;
        busyWhileSaving = controller.isVerifyBusy(workspaceId(3));
        return status == 200 ? Reply::json("{}") : Reply::text(message.toUtf8(), status);
    });

    QCoro::waitFor(controller.updateWorkspaceVerify(workspace));

    const auto requests = environment.requestsTo("/api/admin/workspaces/change-verify");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("PUT"));
    QCOMPARE(bodyOf(requests.first())["resourceId"].get<std::string>(), std::string("ws-003"));
    QCOMPARE(bodyOf(requests.first())["active"].get<int>(), sent);
    // The record keeps this value as a double, but the request must carry a plain integer, 0 and
    // not 0.0.
    QVERIFY(bodyOf(requests.first())["active"].is_number_integer());
    // Unchanged until the server agreed.
    QCOMPARE(valueWhileSaving, std::optional<double>(verified));
    QCOMPARE(busyWhileSaving, std::optional<bool>(true));
    QCOMPARE(workspace->verified, shown);
    QVERIFY(!controller.isVerifyBusy(workspaceId(3)));
    QCOMPARE(environment.snackBars.size(), 1);
    QCOMPARE(environment.snackBars.first().kind,
             status == 200 ? SnackBarService::Kind::success : SnackBarService::Kind::error);
    QCOMPARE(environment.snackBars.first().text, message);
}

// Two searches in flight: the older answer, arriving last, is dropped; the
// empty text turns searching off without a request.
void TestWorkspacesController::searchKeepsTheLatestAnswer() {
    Environment environment(160, [](const Request &request) -> std::optional<Reply> {
        if (request.path() != "/api/workspace/search")
            return std::nullopt;
        const auto query = QUrlQuery(QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)))
                               .queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        nlohmann::ordered_json found = nlohmann::ordered_json::array();
        auto reply = Reply::json({});
        if (query == QStringLiteral("La")) {
            found.push_back(workspaceJson(1));
            found.push_back(workspaceJson(2));
            // Holds back the two rows for "La", so the single row of the later search arrives
            // first.
            reply.delayMs = 400;
        } else {
            found.push_back(workspaceJson(9));
        }
        reply.body = QByteArray::fromStdString(found.dump());
        return reply;
    });
    WorkspacesController controller(environment.repository());
    auto *search = controller.search();
    auto older = controller.searchForWorkspaces(QStringLiteral("La"));
    // No event loop has run since the call, so both marks must have been set before the request
    // was answered.
    QVERIFY(search->searching());
    QVERIFY(search->loading());
    QCoro::waitFor(controller.searchForWorkspaces(QStringLiteral("Lab 9 & co")));
    // Lets the late answer arrive before the checks; had it been accepted, there would be two
    // results instead of one.
    QCoro::waitFor(std::move(older));
    QCOMPARE(search->results().size(), 1);
    QCOMPARE(search->results().first()->id, std::optional<QString>(workspaceId(9)));
    QVERIFY(!search->loading());

    // Counted before the empty search, so that the comparison below shows it sent nothing.
    const auto sent = environment.requestsTo("/api/workspace/search").size();
    QCoro::waitFor(controller.searchForWorkspaces(QString()));
    QVERIFY(!search->searching());
    QCOMPARE(environment.requestsTo("/api/workspace/search").size(), sent);
    QCOMPARE(search->results().size(), 1); // kept in memory
}

void TestWorkspacesController::createdWorkspaceIsAppended() {
    Environment environment(3);
    WorkspacesController controller(environment.repository());
    QCoro::waitFor(controller.getWorkspaces());
    // The page is already open when the call returns, but the task stays unfinished until that
    // page is popped.
    auto creating = controller.goToCreateWorkSpace();
    QCOMPARE(environment.navigator.current()->path(), QString::fromLatin1(Routes::addWorkspace));
    const auto created = workspaceWith(42, 1, 0);
    // The popped value is the result the waiting task receives, and the row is made from it
    // without asking the server.
    environment.navigator.pop(QVariant::fromValue(created));
    QCoro::waitFor(std::move(creating));

    QCOMPARE(controller.workspaces().size(), 4);
    const auto &last = controller.workspaces().last();
    QCOMPARE(last.workSpace, created);
    // A new row has only its workspace; the order figures that may come with a listed row stay
    // empty.
    QVERIFY(!last.workspaceOrdersAnalytics);
    QVERIFY(!last.lastSubmittedOrder);
    // The total remains the server's figure from the last page, so it is 3 although 4 rows are
    // held.
    QCOMPARE(controller.totalCount(), 3);

    // Leaving the create page without a workspace adds nothing.
    auto leaving = controller.goToCreateWorkSpace();
    environment.navigator.pop();
    QCoro::waitFor(std::move(leaving));
    QCOMPARE(controller.workspaces().size(), 4);
}

void TestWorkspacesController::openingPassesTheRowOrOnlyTheId() {
    Environment environment(3, [](const Request &request) -> std::optional<Reply> {
        if (request.path() != "/api/workspace/search")
            return std::nullopt;
        nlohmann::ordered_json found = nlohmann::ordered_json::array();
        found.push_back(workspaceJson(2));
        return Reply::json(QByteArray::fromStdString(found.dump()));
    });
    WorkspacesController controller(environment.repository());
    QCoro::waitFor(controller.getWorkspaces());
    // Ids count from 0, so the row at index 1 is the one with workspaceId(1).
    const auto row = controller.workspaces().at(1);
    controller.goToManageWorkspace(workspaceId(1), row);
    auto *opened = environment.navigator.current();
    QCOMPARE(opened->path(), QString::fromLatin1(Routes::manageWorkspace));
    QCOMPARE(opened->queryParameter(QStringLiteral("workspaceId")), workspaceId(1));
    QCOMPARE(opened->argument().value<WorkspaceWrapper>(), row);

    // Fills the search first, so there is something to clear when a result is opened.
    QCoro::waitFor(controller.searchForWorkspaces(QStringLiteral("Lab 2")));
    QCOMPARE(controller.search()->results().size(), 1);
    controller.goToManageWorkspaceFromSearch(workspaceId(2));
    opened = environment.navigator.current();
    QCOMPARE(opened->queryParameter(QStringLiteral("workspaceId")), workspaceId(2));
    // From the search only the id travels, in the query, and the argument stays unset. Opening a
    // result also empties the search, whereas searching for an empty text keeps the old results.
    QVERIFY(!opened->argument().isValid());
    QVERIFY(controller.search()->results().isEmpty());
    QVERIFY(!controller.search()->searching());
}

// The status matters only for the two switches; the page and search requests get a normal answer
// whatever it says.
void TestWorkspacesController::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::newRow("page") << "page" << 200;
    QTest::newRow("search") << "search" << 200;
    QTest::newRow("activation saved") << "activation" << 200;
    QTest::newRow("activation refused") << "activation" << 404;
    QTest::newRow("verification") << "verify" << 200;
}

// The page (and its controller) goes while the answer is on its way: the
// answer is dropped quietly, but a refused switch still goes back on the
// shared record.
void TestWorkspacesController::closedWhileRequestRuns() {
    QFETCH(QString, operation);
    QFETCH(int, status);
    Environment environment(160, [status](const Request &request) -> std::optional<Reply> {
        auto reply = request.path() == "/api/admin/workspaces"   ? Reply::json(pageBody(0, 55, 160))
                     : request.path() == "/api/workspace/search" ? Reply::json("[]")
                     : status == 200                             ? Reply::json("{}")
                                                                 : Reply::text("gone", status);
        // Each answer is held back, which leaves time to delete the controller while the request
        // is open.
        reply.delayMs = 200;
        return reply;
    });
    const auto workspace = workspaceWith(5, 1, 0);
    // Made with new, because it has to go in the middle of the case and not at the end of the
    // scope.
    auto *controller = new WorkspacesController(environment.repository());
    QSignalSpy refreshes(controller, &MyController::refreshed);
    QCoro::Task<void> running =
        operation == QStringLiteral("page")         ? controller->getWorkspaces()
        : operation == QStringLiteral("search")     ? controller->searchForWorkspaces("Lab")
        : operation == QStringLiteral("activation") ? controller->changeWorkspaceActivationValue(workspace)
                                                    : controller->updateWorkspaceVerify(workspace);
    // Waits until the server has the request; deleting sooner could end the case before anything
    // was sent.
    QTRY_COMPARE(environment.server.requests().size(), 1);
    delete controller;
    // The task must still come to its end without its controller, or this wait would never return.
    QCoro::waitFor(std::move(running));
    // The answer arrived and was dropped; nothing more goes out.
    QVERIFY(httpSettled());
    QCOMPARE(environment.server.requests().size(), 1);
    QVERIFY(environment.snackBars.isEmpty());
    // The switch was set to 0 at once. A saved change keeps it there, and a 404 has to bring back
    // 1 even though the controller is gone.
    if (operation == QStringLiteral("activation"))
        QCOMPARE(workspace->active, status == 200 ? 0 : 1);
    // The record began at 0 and changes only after the server agrees, so 1.0 shows that the result
    // is still written to it.
    if (operation == QStringLiteral("verify"))
        QCOMPARE(workspace->verified, 1.0);
}

// A QCoreApplication is enough: the waits need an event loop but no window.
QTEST_GUILESS_MAIN(TestWorkspacesController)
#include "tst_workspaces_controller.moc"
