// The master tests controllers against a scripted server: paging through the
// catalogue, the search, the activation switch, the create form and the
// import, and each stopping quietly when its page closes mid-request.

#include "HttpSettled.h"
#include "MasterTestsTestSupport.h"

#include "core/controllers/master_tests/CreateMasterTestController.h"
#include "core/controllers/master_tests/MasterTestController.h"
#include "core/controllers/master_tests/SearchMasterTestsController.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace mastertests;

namespace {

using Kind = SnackBarService::Kind;

const QByteArray kAnswered = R"({"id":"x"})";

// Pages by "page" parameter from a catalogue of total tests, 20 a page; an
// import or a change is accepted.
Reply catalogue(const Request &request, qint64 total) {
    if (request.path() == "/api/analysis/all") {
        const int page = queryValue(request, QStringLiteral("page")).toInt();
        const int first = page * 20;
        // Past the end the difference turns negative and is clamped to an empty page. With a total
        // of 45, page 2 starts at 40 and holds 5 tests, and page 3 gives 45 - 60 = -15, so 0.
        const int count = static_cast<int>(std::clamp<qint64>(total - first, 0, 20));
        return Reply::json(pageJson(first, count, total));
    }
    if (request.path() == "/excel/import")
        return Reply::json(R"({"code":200,"message":"Imported Successfully"})");
    // Creating a test and switching one both end up here, as neither path is matched above.
    return Reply::json(kAnswered);
}

QStringList ids(const QList<MasterTestModelPtr> &tests) {
    QStringList found;
    for (const auto &test : tests)
        found << test->id;
    return found;
}

} // namespace

// Each test function builds its own Environment, and Qt Test calls it once per data row, so no
// catalogue, queue or snack bar carries over from one row to the next. Controllers on the stack
// are declared after the Environment and are therefore destroyed before it.
class TestMasterTestsController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paging_data();
    void paging();
    void overlappingLoadsSendOnePage();
    void searchSendsTextAsTyped_data();
    void searchSendsTextAsTyped();
    void onlyLatestSearchIsShown();
    void switchFlipsAtOnce_data();
    void switchFlipsAtOnce();
    void createKeepsText_data();
    void createKeepsText();
    void importReloadsFromPageZero_data();
    void importReloadsFromPageZero();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
};

// answers and statuses run in parallel, one pair per call of getTests. requested holds the query
// string of each request, and nextPage is the page the following load would ask for, not the last
// one loaded.
void TestMasterTestsController::paging_data() {
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("requested");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("errors");

    QTest::newRow("two full pages") << QList<QByteArray>{pageJson(0, 20, 2500), pageJson(20, 20, 2500)}
                                    << QList<int>{200, 200} << QStringList{"page=0", "page=1"} << 40 << 2
                                    << qint64(2500) << 0;
    // An empty page does not advance: the next load asks for it again.
    QTest::newRow("empty page asked again")
        << QList<QByteArray>{pageJson(0, 20, 2500), pageJson(0, 0, 2500), pageJson(20, 20, 2500)}
        << QList<int>{200, 200, 200} << QStringList{"page=0", "page=1", "page=1"} << 40 << 2 << qint64(2500)
        << 0;
    // The failure leaves the 20 tests, the total and the page number 1 in place, so another load
    // would ask for page 1 again.
    QTest::newRow("failed page keeps what was loaded")
        << QList<QByteArray>{pageJson(0, 20, 2500), R"({"message":"Database is down"})"}
        << QList<int>{200, 500} << QStringList{"page=0", "page=1"} << 20 << 1 << qint64(2500) << 1;
    // Status 200 alone is not enough: a page without totalElements counts as an error and leaves
    // the controller at page 0.
    QTest::newRow("answer without total fails") << QList<QByteArray>{R"({"content":[]})"} << QList<int>{200}
                                                << QStringList{"page=0"} << 0 << 0 << qint64(0) << 1;
}

void TestMasterTestsController::paging() {
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, requested);
    QFETCH(int, loaded);
    QFETCH(int, nextPage);
    QFETCH(qint64, total);
    QFETCH(int, errors);
    int call = 0;
    // Replies follow the order of arrival, not the page asked for, which lets one row answer page
    // 1 first with nothing and then with 20 tests. A request beyond the list would get an empty
    // body with status 200 and show up in the comparison of sent queries.
    Environment env([&](const Request &) {
        const int at = call++;
        return Reply::json(answers.value(at), statuses.value(at, 200));
    });
    MasterTestController controller(env.repository());
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    // Each load is awaited before the next starts, because a load begun while another runs sends
    // no request of its own.
    for (int i = 0; i < answers.size(); ++i) {
        QCoro::waitFor(controller.getTests());
        QVERIFY(!controller.isLoading());
    }
    QStringList sent;
    for (const Request &request : env.server.requests()) {
        QCOMPARE(request.path(), QByteArray("/api/analysis/all"));
        // Comparing all that follows the '?' also proves that page is the sole parameter.
        sent << QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1));
    }
    QCOMPARE(sent, requested);
    QCOMPARE(controller.tests().size(), loaded);
    QCOMPARE(controller.page(), nextPage);
    QCOMPARE(controller.totalElements(), total);
    QCOMPARE(env.errors().size(), errors);
    // Each load marks the table area busy and then not.
    QCOMPARE(refreshes.size(), 2 * answers.size());
    // A spy entry is the argument list of one emission, so the inner constFirst is the list of
    // tags to redraw. Only the table's tag may be in it.
    QCOMPARE(refreshes.constFirst().constFirst().toStringList(), QStringList{MasterTestController::listTag});
}

void TestMasterTestsController::overlappingLoadsSendOnePage() {
    // The delay keeps the first page on its way long enough for the second call to find it
    // running.
    Environment env([](const Request &request) {
        Reply reply = catalogue(request, 2500);
        reply.delayMs = 100;
        return reply;
    });
    MasterTestController controller(env.repository());
    // A QCoro task starts at the call and runs to its first suspension, so the first load is
    // already under way when the second one is made.
    auto first = controller.getTests();
    // The table asks for more while the first page is on its way.
    QCoro::waitFor(controller.getTests());
    // The first load has to finish before its result is checked and before the controller goes out
    // of scope.
    QCoro::waitFor(std::move(first));
    QCOMPARE(env.requestLines(), QStringList{"GET /api/analysis/all?page=0"});
    QCOMPARE(controller.tests().size(), 20);
    QCOMPARE(controller.page(), 1);
}

// These texts break when put into a url unescaped. A bare percent sign would start an escape, and
// "a&b c=1" would split into the parameter query with the value "a" and a second one named "b c".
void TestMasterTestsController::searchSendsTextAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("percent") << QStringLiteral("%");
    QTest::newRow("underscore") << QStringLiteral("_");
    QTest::newRow("arabic") << QStringLiteral("سكر الدم");
    QTest::newRow("ampersand and blank") << QStringLiteral("a&b c=1");
}

void TestMasterTestsController::searchSendsTextAsTyped() {
    QFETCH(QString, text);
    // The search is answered with a bare array, not with the content and totalElements object of
    // the paged list.
    Environment env([](const Request &) { return Reply::json("[" + testJson("t7", "Found") + "]"); });
    SearchMasterTestsController controller(env.repository());
    QCoro::waitFor(controller.searchForTests(text));
    QCOMPARE(env.server.requests().size(), 1);
    const Request &request = env.server.requests().constFirst();
    QCOMPARE(request.path(), QByteArray("/api/analysis/search"));
    QVERIFY2(wellEncoded(request.target), request.target.constData());
    QCOMPARE(queryValue(request, QStringLiteral("query")), text);
    // The query is the only parameter, so a raw ampersand could only come from the text itself.
    QVERIFY(!request.target.contains("&"));
    // Searching and loading are separate states: the first stays on while results are shown, the
    // second ends with the answer.
    QVERIFY(controller.isSearching());
    QVERIFY(!controller.isLoading());
    QCOMPARE(controller.searchedTests().size(), 1);
    QCOMPARE(controller.searchedTests().constFirst().id, QStringLiteral("t7"));

    // The empty text ends the search without a request.
    QCoro::waitFor(controller.searchForTests(QString()));
    QVERIFY(!controller.isSearching());
    // Still the one request from the first search.
    QCOMPARE(env.server.requests().size(), 1);
}

void TestMasterTestsController::onlyLatestSearchIsShown() {
    Environment env([](const Request &request) {
        const bool slow = queryValue(request, QStringLiteral("query")) == QStringLiteral("cb");
        Reply reply = Reply::json("[" + testJson(slow ? "old" : "new", "CBC") + "]");
        // The older search is answered 300 ms late and the newer one at once, so the answers
        // arrive in the opposite order to the calls.
        reply.delayMs = slow ? 300 : 0;
        return reply;
    });
    SearchMasterTestsController controller(env.repository());
    auto older = controller.searchForTests(QStringLiteral("cb"));
    QCoro::waitFor(controller.searchForTests(QStringLiteral("cbc")));
    // Waiting for the older search as well makes sure its late answer has come in before the list
    // is checked. Without this the test would pass even if "old" replaced "new" afterwards.
    QCoro::waitFor(std::move(older));
    QCOMPARE(controller.searchedTests().constFirst().id, QStringLiteral("new"));
    QVERIFY(!controller.isLoading());

    // A failed search says why and keeps searching mode.
    env.server.setScript([](const Request &) { return Reply::json(R"({"message":"Search is down"})", 500); });
    QCoro::waitFor(controller.searchForTests(QStringLiteral("x")));
    QVERIFY(controller.isSearching());
    QVERIFY(!controller.isLoading());
    QCOMPARE(env.errors().size(), 1);
}

// sent is the value put on screen and into the request, and after is the one left when the answer
// is in. They differ only in the refused rows.
void TestMasterTestsController::switchFlipsAtOnce_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("after");
    QTest::addColumn<int>("kind");
    QTest::newRow("on to off") << 1.0 << 200 << 0.0 << 0.0 << int(Kind::success);
    QTest::newRow("off to on") << 0.0 << 200 << 1.0 << 1.0 << int(Kind::success);
    // Only 0.5 is tried between the two ends: it is switched to 1.0, not to 0.0.
    QTest::newRow("half counts as off") << 0.5 << 200 << 1.0 << 1.0 << int(Kind::success);
    // A refused change puts the old value back.
    QTest::newRow("refused on stays on") << 1.0 << 500 << 0.0 << 1.0 << int(Kind::error);
    // The exact old value has to return. Restoring a plain off would give 0.0 here instead of 0.5.
    QTest::newRow("refused half stays half") << 0.5 << 404 << 1.0 << 0.5 << int(Kind::error);
}

void TestMasterTestsController::switchFlipsAtOnce() {
    QFETCH(double, start);
    QFETCH(int, status);
    QFETCH(double, sent);
    QFETCH(double, after);
    QFETCH(int, kind);
    Environment env([&](const Request &request) {
        // The list comes back without delay and carries the row's start value. Only the change
        // itself waits 50 ms, which leaves time to see the busy state.
        if (request.path() == "/api/analysis/all")
            return Reply::json("{\"content\":[" + testJson("t1", "CBC", start) + "],\"totalElements\":1}");
        Reply reply = status == 200 ? Reply::json(kAnswered) : Reply::text("Refused by the server.", status);
        reply.delayMs = 50;
        return reply;
    });
    MasterTestController controller(env.repository());
    QCoro::waitFor(controller.getTests());
    // The pointer refers to the controller's own test, so its changes to active can be read
    // through it below.
    const MasterTestModelPtr test = controller.tests().constFirst();
    // Created after the load so that it records only what the switch emits.
    QSignalSpy refreshes(&controller, &MyController::refreshed);
    // The call returns at its first suspension, before the event loop has handled an answer. The
    // three checks that follow depend on this and must stay ahead of waitFor.
    auto running = controller.changeTextActivationValue(test);
    // On screen at once, marked busy until the server answers.
    QCOMPARE(test->active, sent);
    QVERIFY(controller.isSwitching(test));
    QCOMPARE(refreshes.constLast().constFirst().toStringList(), QStringList{MasterTestController::activeTag});
    QCoro::waitFor(std::move(running));

    const auto body = nlohmann::json::parse(env.server.requests().constLast().body.toStdString());
    QCOMPARE(env.server.requests().constLast().method, QByteArray("PUT"));
    // Exactly three members may be sent. The whole test as testJson writes it has six, so passing
    // it back unchanged would fail here.
    QCOMPARE(body.size(), std::size_t(3));
    QCOMPARE(body["id"].get<std::string>(), std::string("t1"));
    QCOMPARE(body["active"].get<double>(), sent);
    // nlohmann::json reads 1 as an integer and 1.0 as a float, so this demands that the value is
    // written with its fraction even when it is whole.
    QVERIFY(body["active"].is_number_float());
    QCOMPARE(test->active, after);
    QVERIFY(!controller.isSwitching(test));
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(int(env.snackBars.constFirst().kind), kind);
    if (kind == int(Kind::success))
        QCOMPARE(env.snackBars.constFirst().text, MasterTestController::updatedMessage);
    else
        QVERIFY(env.snackBars.constFirst().text.contains(QStringLiteral("Refused")));
}

void TestMasterTestsController::createKeepsText_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("saved") << 201 << QStringLiteral("CBC is added successfully");
    QTest::newRow("refused") << 409 << QStringLiteral("A test of that name exists");
}

void TestMasterTestsController::createKeepsText() {
    QFETCH(int, status);
    QFETCH(QString, message);
    Environment env([&](const Request &) {
        // A refusal comes as plain text, and its wording has to reach the snack bar.
        return status == 201 ? Reply::json(kAnswered, status)
                             : Reply::text("A test of that name exists", status);
    });
    CreateMasterTestController controller(env.repository());
    // Sets the field through the validator's own text controller, which is also where addNewTest
    // must find the name.
    controller.validator()
        ->getController(CreateMasterTestController::nameField)
        ->setText(QStringLiteral("CBC"));
    QCoro::waitFor(controller.addNewTest());

    QCOMPARE(env.requestLines(), QStringList{"POST /api/analysis"});
    // Parsed values are compared, so spacing does not matter, but a member besides name would
    // fail.
    QVERIFY(nlohmann::json::parse(env.server.requests().constFirst().body.toStdString()) ==
            nlohmann::json::parse(R"({"name":"CBC"})"));
    QCOMPARE(env.snackBars.size(), 1);
    QVERIFY2(env.snackBars.constFirst().text.contains(message), qPrintable(env.snackBars.constFirst().text));
    // The page stays open with its text, ready for the next test.
    QCOMPARE(controller.validator()->getData().value(CreateMasterTestController::nameField),
             QStringLiteral("CBC"));
    QVERIFY(!controller.isSaving());

    // The field is required under its label.
    controller.onInit();
    // The rule is looked up only after onInit has run, and is fetched by the same field name as
    // the text.
    const auto validation =
        controller.validator()->getValidation<QString>(CreateMasterTestController::nameField);
    // Stops the test here if no rule is found, since the next check dereferences it.
    QVERIFY(validation);
    QCOMPARE((*validation)(QString()),
             std::optional<QString>(QStringLiteral("Master Test Name is required")));
}

// after lists the requests sent once the import begins, and a kind of -1 stands for no snack bar
// at all. Two pages, 40 tests, are loaded beforehand, so 20 means the list was started afresh and
// 40 that it was left alone.
void TestMasterTestsController::importReloadsFromPageZero_data() {
    QTest::addColumn<bool>("picked");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("kind");
    QTest::newRow("imported") << true << 200
                              << QStringList{"POST /excel/import", "GET /api/analysis/all?page=0"} << 20
                              << int(Kind::success);
    QTest::newRow("refused") << true << 400 << QStringList{"POST /excel/import"} << 40 << int(Kind::error);
    QTest::newRow("picker dismissed") << false << 200 << QStringList{} << 40 << -1;
}

void TestMasterTestsController::importReloadsFromPageZero() {
    QFETCH(bool, picked);
    QFETCH(int, status);
    QFETCH(QStringList, after);
    QFETCH(int, loaded);
    QFETCH(int, kind);
    Environment env([&](const Request &request) {
        // Only the import is refused. The list requests go on working, so a wrong reload after a
        // refusal would show up among the request lines.
        if (request.path() == "/excel/import" && status != 200)
            return Reply::json(R"({"message":"Row 3: name must hold 1 to 200 characters"})", status);
        return catalogue(request, 2500);
    });
    MasterTestController controller(env.repository());
    QCoro::waitFor(controller.getTests());
    // The second load moves the controller to page 2, which makes a reload from page 0 differ from
    // simply loading the next page.
    QCoro::waitFor(controller.getTests());
    QCOMPARE(controller.page(), 2);
    // Drops the two page loads so that the request lines below start with the import.
    env.server.clearRequests();
    // With nothing queued the dialog reports no file, which is how the dismissed row works.
    if (picked)
        env.dialogs->answers.enqueue(env.workbook());

    QSignalSpy refreshes(&controller, &MyController::refreshed);
    QCoro::waitFor(controller.pickAndImportExcelFile());
    QCOMPARE(env.requestLines(), after);
    QCOMPARE(controller.tests().size(), loaded);
    QVERIFY(!controller.isImporting());
    if (kind < 0) {
        // A dismissed picker must not even flash the busy mark.
        QVERIFY(refreshes.isEmpty());
        QVERIFY(env.snackBars.isEmpty());
        return;
    }
    // The import button showed its busy mark and then its icon again.
    QCOMPARE(refreshes.at(0).constFirst().toStringList(), QStringList{MasterTestController::importTag});
    // The first two refreshes are checked by position and not by a total, because a successful
    // import is followed by a reload that refreshes the table as well.
    QCOMPARE(refreshes.at(1).constFirst().toStringList(), QStringList{MasterTestController::importTag});
    QCOMPARE(int(env.snackBars.constFirst().kind), kind);
    if (kind == int(Kind::success)) {
        QCOMPARE(env.snackBars.constFirst().text, MasterTestController::importedMessage);
        QCOMPARE(ids(controller.tests()).constFirst(), QStringLiteral("t0"));
        // The next page is 1, as after a first load. Carrying on from the old position would have
        // given 3.
        QCOMPARE(controller.page(), 1);
        // The workbook went up as the master tests sheet.
        const QByteArray upload = env.server.requests().constFirst().body;
        // The body is only searched, as it holds more than the file's bytes.
        QVERIFY(upload.contains("MasterTest"));
        QVERIFY(upload.contains("PK-not-really-a-workbook"));
    }
}

// The name picks the branch that starts the request. Each row then goes through the same closing
// steps.
void TestMasterTestsController::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("page") << "page";
    QTest::newRow("search") << "search";
    QTest::newRow("switch") << "switch";
    QTest::newRow("create") << "create";
    QTest::newRow("import") << "import";
}

void TestMasterTestsController::closedWhileRequestRuns() {
    QFETCH(QString, operation);
    Environment env([](const Request &request) {
        Reply reply = catalogue(request, 2500);
        // Only page 0 is answered at once, so the list can be filled quickly. Other requests take
        // 200 ms, which is the gap in which the controller is deleted.
        reply.delayMs = request.path() == "/api/analysis/all" && request.target.endsWith("page=0") ? 0 : 200;
        return reply;
    });
    // Declared outside the branches so that the task outlives the controller that started it.
    std::optional<QCoro::Task<void>> running;
    // Holds whichever controller a branch makes. They are created with new because they have to be
    // deleted in the middle of a request.
    QPointer<MyController> controller;
    qsizetype before = 0;
    if (operation == "page" || operation == "switch" || operation == "import") {
        auto *list = new MasterTestController(env.repository());
        controller = list;
        QCoro::waitFor(list->getTests());
        // Page 0 has already been requested, so before is 1 here, while it stays 0 for the search
        // and the create form.
        before = env.server.requests().size();
        const MasterTestModelPtr test = list->tests().constFirst();
        // The import is given its path directly, so no dialog takes part in this test.
        if (operation == "page")
            running = list->getTests();
        else if (operation == "switch")
            running = list->changeTextActivationValue(test);
        else
            running = list->importExcelFile(env.workbook());
    } else if (operation == "search") {
        auto *search = new SearchMasterTestsController(env.repository());
        controller = search;
        running = search->searchForTests(QStringLiteral("cbc"));
    } else {
        auto *create = new CreateMasterTestController(env.repository());
        controller = create;
        create->validator()
            ->getController(CreateMasterTestController::nameField)
            ->setText(QStringLiteral("CBC"));
        running = create->addNewTest();
    }
    // The request is at the server, its answer not yet back.
    QTRY_COMPARE(env.server.requests().size(), before + 1);
    // From here on a snack bar could only come from the operation whose controller is about to go.
    env.snackBars.clear();
    // The coroutine is still suspended at its request, so when it resumes it must notice that its
    // controller is gone before touching it.
    delete controller.data();
    // The task has to run to its end even so; one that never resumed would hang here.
    QCoro::waitFor(std::move(*running));
    // The answer arrived and was dropped without a word; nothing more goes out.
    QVERIFY(httpSettled());
    // This matters most for the import: its accepted answer would normally lead to a reload of
    // page 0, which would make the count before + 2.
    QCOMPARE(env.server.requests().size(), before + 1);
    QVERIFY(env.snackBars.isEmpty());
}

// Supplies main with an application object, whose event loop the server and the coroutines need.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestMasterTestsController)
#include "tst_master_tests_controller.moc"
