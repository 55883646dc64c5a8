// The manage workspace controller against a scripted server: which requests
// each start sends and in which order, the loading of orders page by page,
// the switches, the rename, the navigation results, and the controller going
// away while each of its requests runs.

#include "HttpSettled.h"
#include "ManageWorkspaceTestSupport.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/navigation/PageEntry.h"
#include "core/services/Translator.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"
#include "records/workspace/AddUserPageArguments.h"

#include "MultipartForm.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace manageworkspace;

namespace {

// An upper limit only: each wait ends as soon as its condition holds. It has to stay well above
// the 200 to 300 ms by which the scripts delay answers.
constexpr int kWaitMs = 5000;

using Controller = ManageWorkspaceController;

// Lets every request of the controller end.
void settle(Environment &env, int requests) {
    // `requests` counts from the start of the server or from the last clearRequests(). On failure
    // the macro leaves only this helper, so the calling test runs on, already marked as failed.
    QTRY_COMPARE_WITH_TIMEOUT(env.server.requests().size(), requests, kWaitMs);
    // The last answer has reached the controller once nothing is under way.
    QVERIFY(httpSettled());
}

// Calls onInit() by hand, as no page does it here. A wrapper as argument is a start from the list,
// an empty QVariant a start by address. It returns without waiting for answers, so the caller can
// look at the controller while its requests run.
std::unique_ptr<Controller> startedWith(const QVariant &argument, const QString &workspaceId = kWorkspaceId) {
    auto controller = std::make_unique<Controller>(workspaceId, argument);
    controller->onInit();
    return controller;
}

// A controller opened from the list whose three lists have arrived.
std::unique_ptr<Controller> loadedController(Environment &env) {
    // The wait below ends at once when no loading flag is up, so it counts on onInit() raising
    // them before it returns.
    auto controller = startedWith(QVariant::fromValue(wrapper()));
    // A list that never arrives fails the caller's checks on it.
    const bool loaded = QTest::qWaitFor(
        [&] {
            return !controller->ordersLoading() && !controller->usersLoading() &&
                   !controller->priceListsLoading();
        },
        kWaitMs);
    if (!loaded)
        qWarning("the workspace's lists did not arrive in time");
    // Forgets the traffic of the start, so the tests count only what they cause themselves. The
    // arrival times are kept.
    env.server.clearRequests();
    env.snackBars.clear();
    return controller;
}

// Keeps the order of the list. Tests compare its size with that of a set of the same ids to find
// an order listed twice.
QStringList orderIds(const Controller &controller) {
    QStringList ids;
    for (const auto &order : controller.orders())
        ids << order.id;
    return ids;
}

// A request that was not found gives a null JSON value instead of a null dereference. A body that
// is not JSON makes parse() throw.
nlohmann::json bodyOf(const Request *request) {
    return request ? nlohmann::json::parse(request->body.toStdString()) : nlohmann::json();
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. Each test builds its own Environment, so no server state or snack bar passes from
// one row to the next.
class TestManageWorkspaceController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startSendsItsRequests_data();
    void startSendsItsRequests();
    void chartFollowsTheAnalytics();
    void ordersLoadAsTheTablePages_data();
    void ordersLoadAsTheTablePages();
    void emptyOrderPageKeepsThePage();
    void overlappingLoadsNeverListAnOrderTwice_data();
    void overlappingLoadsNeverListAnOrderTwice();
    void failedListKeepsWhatItHad();
    void branchSwitchSendsThisWorkspace_data();
    void branchSwitchSendsThisWorkspace();
    void userSwitch_data();
    void userSwitch();
    void priceListSwitch_data();
    void priceListSwitch();
    void renameTakesTheNewName_data();
    void renameTakesTheNewName();
    void pagesGiveBackTheirResults_data();
    void pagesGiveBackTheirResults();
    void tabIndexRefreshesOnlyOnChange();
    void closedWhileRequestRuns_data();
    void closedWhileRequestRuns();
};

// `together` picks the timing check: true when the lists may not wait for one another, false when
// each request has to wait for the answer before it.
void TestManageWorkspaceController::startSendsItsRequests_data() {
    QTest::addColumn<bool>("withWrapper");
    QTest::addColumn<QString>("workspaceId");
    QTest::addColumn<int>("failStatus");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("together");
    QTest::addColumn<int>("state");

    const QString users = QStringLiteral("GET /api/responsibilities/all-users");
    const QString orders = QStringLiteral("GET /api/orders?page=0");
    const QString priceLists = QStringLiteral("GET /api/price-list?workspaceId=w1");
    // Stored as int so that the column needs no metatype for the enum.
    const int success = int(Controller::RequestState::success);
    const int error = int(Controller::RequestState::error);
    QTest::newRow("from the list: the three lists at once")
        << true << "w1" << 0 << QStringList{users, orders, priceLists} << true << success;
    QTest::newRow("by address: the workspace, then each list after the one before")
        << false << "w1" << 0 << QStringList{"GET /api/admin/workspaces/w1", users, orders, priceLists}
        << false << success;
    // The script would refuse the lists too, so their absence from the expected requests shows
    // that the start stops at the first failure.
    QTest::newRow("workspace fails: no list is asked for")
        << false << "w1" << 500 << QStringList{"GET /api/admin/workspaces/w1"} << false << error;
    // The empty id leaves the address ending in a slash.
    QTest::newRow("no workspaceId parameter: the empty id, refused")
        << false << "" << 404 << QStringList{"GET /api/admin/workspaces/"} << false << error;
}

void TestManageWorkspaceController::startSendsItsRequests() {
    QFETCH(bool, withWrapper);
    QFETCH(QString, workspaceId);
    QFETCH(int, failStatus);
    QFETCH(QStringList, requests);
    QFETCH(bool, together);
    QFETCH(int, state);
    // Every answer takes this long, so a request sent only after the one
    // before has been answered arrives at least this much later.
    constexpr int delayMs = 300;
    Answers answers;
    answers.delayMs = delayMs;
    answers.failStatus = failStatus;
    Environment env(answers);
    auto controller = startedWith(withWrapper ? QVariant::fromValue(wrapper()) : QVariant(), workspaceId);
    // Waits for the expected number only. A surplus request is caught further down, when the full
    // list of lines is compared.
    settle(env, int(requests.size()));
    QTRY_COMPARE_WITH_TIMEOUT(int(controller->requestState()), state, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->ordersLoading() && !controller->usersLoading(), kWaitMs);
    QVERIFY(httpSettled()); // nothing more is sent after the last answer
    QCOMPARE(env.requestLines(), requests);

    const auto &arrivals = env.arrivals;
    QCOMPARE(arrivals.size(), requests.size());
    // For lists sent together, each arrival is compared with the first: 10, 12 and 15 ms are all
    // within 300 ms. For requests in sequence, each is compared with its predecessor: 10, 315, 620
    // and 925 ms leave gaps of 305. The rows with a single request never enter the loop.
    for (int i = 1; i < arrivals.size(); ++i) {
        if (together)
            QVERIFY2(arrivals[i] - arrivals[0] < delayMs, "a list waited for another");
        else
            QVERIFY2(arrivals[i] - arrivals[i - 1] >= delayMs, "a request did not wait for the one before");
    }
    // The failed start has to report exactly once and must not leave the price lists marked as
    // loading, a flag the wait above does not cover.
    if (state == int(Controller::RequestState::error)) {
        QCOMPARE(env.snackBars.size(), 1);
        QCOMPARE(env.snackBars[0].kind, SnackBarService::Kind::error);
        QVERIFY(!controller->priceListsLoading());
    } else {
        // The sizes are those of the default Answers: two users, twelve orders, two price lists.
        QCOMPARE(controller->workspace()->name, QStringLiteral("Lab One"));
        QCOMPARE(controller->users().size(), 2);
        QCOMPARE(controller->orders().size(), 12);
        QCOMPARE(controller->priceLists().size(), 2);
        QVERIFY(env.snackBars.isEmpty());
    }
}

void TestManageWorkspaceController::chartFollowsTheAnalytics() {
    Environment env;
    auto withAnalytics = startedWith(QVariant::fromValue(wrapper(true)));
    // Each entry holds a translation key, then the received and the sent number. Pending comes
    // before finished here although the JSON has them the other way round, and the loop below
    // compares by position.
    const QList<OrderChartData> expected{
        {QStringLiteral("total_orders"), 30, 12},  {QStringLiteral("submitted_orders"), 5, 2},
        {QStringLiteral("pickup_orders"), 4, 1},   {QStringLiteral("processing_orders"), 6, 3},
        {QStringLiteral("canceled_orders"), 2, 0}, {QStringLiteral("pending_orders"), 4, 2},
        {QStringLiteral("finished_orders"), 9, 4},
    };
    // Without language files the translator gives the key's readable form;
    // the values and their order are what matters here.
    QCOMPARE(withAnalytics->chartData().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(withAnalytics->chartData()[i].received, expected[i].received);
        QCOMPARE(withAnalytics->chartData()[i].sent, expected[i].sent);
        QCOMPARE(withAnalytics->chartData()[i].label, Translator::translate(expected[i].label));
    }
    // A workspace just created comes without analytics: no bars.
    auto withoutAnalytics = startedWith(QVariant::fromValue(wrapper(false)));
    // Checked without waiting for the server: the bars depend on the wrapper alone, not on the
    // lists still on their way.
    QVERIFY(withoutAnalytics->chartData().isEmpty());
    // Two controllers with three lists each make 2 * 3 = 6 requests.
    settle(env, 6);
}

// The rows pin down one rule: the next page is loaded when the first visible row plus 15 reaches
// the number of orders loaded. Of 40 orders, row 25 gives 40 and loads, while row 24 gives 39 and
// does not. With 12 loaded even row 0 is near enough, as 15 is more than 12, but once there are 22
// it no longer is. Each load adds ten orders.
void TestManageWorkspaceController::ordersLoadAsTheTablePages_data() {
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QList<int>>("firstRows");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("ordersAfter");
    QTest::newRow("40 loaded, row 30: loads") << 40 << QList<int>{30} << 1 << 50;
    QTest::newRow("40 loaded, row 10: does not") << 40 << QList<int>{10} << 0 << 40;
    QTest::newRow("40 loaded, row 25 is 15 from the end: loads") << 40 << QList<int>{25} << 1 << 50;
    QTest::newRow("40 loaded, row 24 is 16 from the end: does not") << 40 << QList<int>{24} << 0 << 40;
    QTest::newRow("12 loaded, back to row 0: loads") << 12 << QList<int>{0} << 1 << 22;
    QTest::newRow("12 loaded, row 10 loads, back to row 0 of 22 does not")
        << 12 << QList<int>{10, 0} << 1 << 22;
}

void TestManageWorkspaceController::ordersLoadAsTheTablePages() {
    QFETCH(int, loaded);
    QFETCH(QList<int>, firstRows);
    QFETCH(int, requests);
    QFETCH(int, ordersAfter);
    Answers answers;
    answers.firstPage = loaded;
    // Has to match the ten orders by which ordersAfter grows per load in the table.
    answers.laterPages = 10;
    Environment env(answers);
    auto controller = loadedController(env);
    QCOMPARE(controller->orders().size(), loaded);
    // orderPage() is the page to ask for next, so it is 1 once page 0 has arrived.
    QCOMPARE(controller->orderPage(), 1);
    // Each call is waited for before the next, so a second row is judged against the list the
    // first one has already made longer.
    for (const int row : firstRows)
        QCoro::waitFor(controller->ordersPageShown(row));
    QVERIFY(httpSettled());
    QCOMPARE(env.count("/api/orders"), requests);
    QCOMPARE(controller->orders().size(), ordersAfter);
    QCOMPARE(controller->orderPage(), 1 + requests);
    // Server order, each order once.
    const QStringList ids = orderIds(*controller);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    QCOMPARE(ids.first(), QStringLiteral("o0"));
    // Numbering starts at 0, so 40 orders and one more page of ten end at o49. A skipped page
    // would show up here.
    QCOMPARE(ids.last(), QStringLiteral("o%1").arg(ordersAfter - 1));
}

void TestManageWorkspaceController::emptyOrderPageKeepsThePage() {
    Answers answers;
    answers.firstPage = 12;
    // Zero orders on later pages makes the server answer "[]", a success without content.
    answers.laterPages = 0;
    Environment env(answers);
    auto controller = loadedController(env);
    // Rows 0 and 10 both lie within 15 rows of the end of a list of 12, so each call has reason to
    // load.
    QCoro::waitFor(controller->ordersPageShown(0));
    QCoro::waitFor(controller->ordersPageShown(10));
    // Both ask for page 1: the empty answer did not move the page on.
    QCOMPARE(env.requestLines(), (QStringList{"GET /api/orders?page=1", "GET /api/orders?page=1"}));
    QCOMPARE(controller->orderPage(), 1);
    QCOMPARE(controller->orders().size(), 12);
}

// `requests` lists what the server may see in total, `orders` what the list holds at the end. A
// plain second page gives 12 + 10 = 22. The retry row goes on to 32: after page 1, row 10 plus 15
// is 25, which still reaches 22, so page 2 follows, and at 32 it no longer does. The shifted page
// brings o11 to o20, of which o11 is already listed, so 12 + 9 = 21.
void TestManageWorkspaceController::overlappingLoadsNeverListAnOrderTwice_data() {
    QTest::addColumn<QString>("overlap");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("orders");
    // The second load starts while the first waits for its answer.
    QTest::newRow("two page changes during one load")
        << "pages" << QStringList{"GET /api/orders?page=1"} << 22;
    // The rule is checked again once the running load ends: row 10 of 22.
    QTest::newRow("retry pressed during a load")
        << "retry" << QStringList{"GET /api/orders?page=1", "GET /api/orders?page=2"} << 32;
    // The first load's answer belongs to the list before the refresh.
    QTest::newRow("refresh during a load")
        << "refresh"
        << QStringList{"GET /api/orders?page=1", "GET /api/admin/workspaces/w1",
                       "GET /api/responsibilities/all-users", "GET /api/orders?page=0",
                       "GET /api/price-list?workspaceId=w1"}
        << 12;
    // The server's pages moved by one (a new order came in): page 1 starts
    // with the last order of page 0.
    QTest::newRow("shifted server page") << "shifted" << QStringList{"GET /api/orders?page=1"} << 21;
}

void TestManageWorkspaceController::overlappingLoadsNeverListAnOrderTwice() {
    QFETCH(QString, overlap);
    QFETCH(QStringList, requests);
    QFETCH(int, orders);
    Answers answers;
    answers.firstPage = 12;
    answers.laterPages = 10;
    const bool shifted = overlap == "shifted";
    // Only page 1 is slowed down, to leave time for the second call while the first one waits. The
    // start is answered without delay.
    Environment env([answers, shifted](const Request &request) {
        Reply reply = answers(request);
        if (request.target == "/api/orders?page=1") {
            reply.delayMs = 300;
            if (shifted)
                reply.body = ordersPage(11, 10);
        }
        return reply;
    });
    auto controller = loadedController(env);
    if (overlap == "pages" || overlap == "shifted") {
        // Started detached because waiting for the first call would end the overlap. The second
        // call reports row 0, which is no longer near the end once page 1 is in, so it adds no
        // request of its own.
        startDetached(controller->ordersPageShown(10), QStringLiteral("first page change"));
        startDetached(controller->ordersPageShown(0), QStringLiteral("second page change"));
    } else if (overlap == "retry") {
        startDetached(controller->ordersPageShown(10), QStringLiteral("page change"));
        // Called directly, getOrders() passes no row, so the row reported just before, 10, decides
        // whether another page follows.
        startDetached(controller->getOrders(), QStringLiteral("retry"));
    } else {
        startDetached(controller->ordersPageShown(10), QStringLiteral("page change"));
        // The refresh may start only when the request for page 1 is at the server. Otherwise the
        // order of the request lines would not be certain, nor that the old answer arrives after
        // the refresh began.
        QTRY_COMPARE_WITH_TIMEOUT(env.server.requests().size(), 1, kWaitMs);
        startDetached(controller->getWorkspaceModel(), QStringLiteral("refresh"));
    }
    settle(env, int(requests.size()));
    QCOMPARE(env.requestLines(), requests);
    const QStringList ids = orderIds(*controller);
    // Checked together with the set below: the count alone would miss one order lost and another
    // listed twice.
    QCOMPARE(ids.size(), orders);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    QVERIFY(!controller->ordersLoading());
}

void TestManageWorkspaceController::failedListKeepsWhatItHad() {
    Answers answers;
    Environment env(answers);
    auto controller = loadedController(env);
    // Replaces the script only after the lists have arrived, so there is something to lose.
    env.server.setScript([](const Request &) { return Reply::text("Server is down", 500); });
    QCoro::waitFor(controller->getPriceLists());
    QCoro::waitFor(controller->getUsers());
    QCoro::waitFor(controller->getOrders());
    QCOMPARE(controller->priceLists().size(), 2);
    QCOMPARE(controller->users().size(), 2);
    QCOMPARE(controller->orders().size(), 12);
    // The page has not moved, so a later try asks for page 1 again and no orders are skipped.
    QCOMPARE(controller->orderPage(), 1);
    // A flag left up after a failure would show the list as loading for good.
    QVERIFY(!controller->priceListsLoading() && !controller->usersLoading() && !controller->ordersLoading());
    // One message for each of the three failed calls.
    QCOMPARE(env.snackBars.size(), 3);
    for (const auto &snack : std::as_const(env.snackBars))
        QCOMPARE(snack.kind, SnackBarService::Kind::error);
}

// `sent` is the value in the request, `after` the one the branch has in the end. They differ only
// in the refused row, where 0 is sent but the branch stays at 1. The row with 0.5 shows that the
// switch tests for exactly 1 instead of for any value above 0.
void TestManageWorkspaceController::branchSwitchSendsThisWorkspace_data() {
    QTest::addColumn<double>("active");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("snack");
    QTest::newRow("off, belonging elsewhere: on, for this workspace")
        << 0.0 << 200 << 1.0 << 1.0 << "North has been Activated";
    QTest::newRow("on: off") << 1.0 << 200 << 0.0 << 0.0 << "North has been Deactivated";
    QTest::newRow("any value but 1 counts as off") << 0.5 << 200 << 1.0 << 1.0 << "North has been Activated";
    QTest::newRow("refused: unchanged") << 1.0 << 500 << 0.0 << 1.0 << "Server is down";
}

void TestManageWorkspaceController::branchSwitchSendsThisWorkspace() {
    QFETCH(double, active);
    QFETCH(int, status);
    QFETCH(double, sent);
    QFETCH(double, after);
    QFETCH(QString, snack);
    Environment env;
    auto controller = loadedController(env);
    // The text of a refusal is what the snack bar has to show, so the table repeats it word for
    // word.
    env.server.setScript([status](const Request &) {
        return status == 200 ? Reply::json("") : Reply::text("Server is down", status);
    });
    auto branch = std::make_shared<BranchModel>();
    branch->id = QStringLiteral("b9");
    branch->name = QStringLiteral("North");
    branch->active = active;
    // The branch names another workspace on purpose, as the request has to carry the id of the one
    // being managed.
    branch->workSpaceId = QStringLiteral("w-other");
    controller->workspace()->branches << branch;
    // Created after loading, so the refreshes of the start are not counted.
    QSignalSpy refreshes(controller.get(), &MyController::refreshed);
    QCoro::waitFor(controller->updateBranchActivation(branch));

    const auto body = bodyOf(env.last("/api/branches"));
    QCOMPARE(env.requestLines(), QStringList{"PUT /api/branches"});
    QCOMPARE(body["workSpaceId"].get<std::string>(), "w1");
    QCOMPARE(body["active"].get<double>(), sent);
    // The parser tells 1 from 1.0, so this holds the request to sending a decimal number even for
    // whole values.
    QVERIFY(body["active"].is_number_float());
    QCOMPARE(branch->active, after);
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars[0].text, snack);
    // A refused switch changes nothing on the page and so refreshes nothing.
    QCOMPARE(refreshes.size(), status == 200 ? 1 : 0);
    if (status == 200)
        QCOMPARE(refreshes[0][0].toStringList(), QStringList{Controller::branchesTag});
}

// activeAfter is false in both rows for different reasons: u1 has just been switched off here,
// while u2 never had a responsibility for w1.
void TestManageWorkspaceController::userSwitch_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("sentActive");
    QTest::addColumn<bool>("activeAfter");
    QTest::addColumn<QString>("snack");
    QTest::newRow("active here: deactivated")
        << "u1" << QStringList{"PUT /api/responsibilities"} << "0" << false << "User has been Deactivated";
    QTest::newRow("no responsibility for this workspace: nothing sent")
        << "u2" << QStringList{} << "" << false << "";
}

void TestManageWorkspaceController::userSwitch() {
    QFETCH(QString, userId);
    QFETCH(QStringList, requests);
    QFETCH(QString, sentActive);
    QFETCH(bool, activeAfter);
    QFETCH(QString, snack);
    Environment env;
    auto controller = loadedController(env);
    UserModelPtr user;
    for (const auto &listed : controller->users()) {
        if (listed->id == userId)
            user = listed;
    }
    // Stops the test here if the id is not listed, as the pointer is dereferenced next.
    QVERIFY(user);
    // Taken before the call so that a change made by it would show. It is null for u1, who has no
    // responsibility for w7, and points to the only responsibility of u2.
    const auto *elsewhere = UserModelX::currentResponsibility(*user, QStringLiteral("w7"));
    QCoro::waitFor(controller->updateUserActivation(user));
    QVERIFY(httpSettled());
    QCOMPARE(env.requestLines(), requests);
    if (!requests.isEmpty()) {
        const Request *request = env.last("/api/responsibilities");
        QCOMPARE(request->header("WorkspaceID"), QByteArray("w1"));
        // This request is a multipart form instead of JSON, so active is compared as the text "0"
        // and not as a number.
        const auto fields = formFields(parseMultipart(*request));
        QVERIFY(fields.contains(qMakePair(QByteArray("active"), sentActive.toUtf8())));
        QVERIFY(fields.contains(qMakePair(QByteArray("userId"), userId.toUtf8())));
    }
    QCOMPARE(controller->isUserActiveHere(*user), activeAfter);
    // The responsibility for another workspace is never touched.
    if (elsewhere)
        QCOMPARE(elsewhere->active, 1.0);
    // Both have to be empty or neither, so a message for a user who cannot be switched here fails
    // the test as well.
    QCOMPARE(env.snackBars.isEmpty(), snack.isEmpty());
    if (!snack.isEmpty())
        QCOMPARE(env.snackBars[0].text, snack);
}

// Index 0 is the list that starts switched on, index 1 the one that starts off. In the refused row
// `sent` and `after` differ because the new value is kept only after the server accepts it.
void TestManageWorkspaceController::priceListSwitch_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("snack");
    QTest::newRow("on: off") << 0 << 200 << 0.0 << 0.0 << "Price List has been Deactivated";
    QTest::newRow("off: on") << 1 << 200 << 1.0 << 1.0 << "Price List has been Activated";
    QTest::newRow("refused: unchanged") << 0 << 400 << 0.0 << 1.0 << "Server is down";
}

void TestManageWorkspaceController::priceListSwitch() {
    QFETCH(int, index);
    QFETCH(int, status);
    QFETCH(double, sent);
    QFETCH(double, after);
    QFETCH(QString, snack);
    Environment env;
    auto controller = loadedController(env);
    env.server.setScript([status](const Request &) {
        return status == 200 ? Reply::json("\"\"") : Reply::text("Server is down", status);
    });
    // Holds the listed object itself, so the check of its active value further down shows that it
    // was changed in place.
    const auto priceList = controller->priceLists()[index];
    QSignalSpy refreshes(controller.get(), &MyController::refreshed);
    // The coroutine runs up to its first wait before the call returns, so the busy mark can be
    // checked before any answer has come in.
    auto running = controller->updatePriceListActivation(priceList);
    QVERIFY(controller->isPriceListBusy(priceList));
    // Moved because a task cannot be copied. The busy mark has to be gone afterwards whether the
    // server accepted or refused.
    QCoro::waitFor(std::move(running));
    QVERIFY(!controller->isPriceListBusy(priceList));
    // Also guards the access to the first request below.
    QCOMPARE(env.server.requests().size(), 1);
    const auto body = bodyOf(&env.server.requests()[0]);
    QCOMPARE(body["active"].get<double>(), sent);
    QCOMPARE(body["id"].get<std::string>(), priceList->id->toStdString());
    QCOMPARE(priceList->active, after);
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars[0].text, snack);
    // The switch cells listen to untagged refreshes.
    QVERIFY(!refreshes.isEmpty());
    for (const auto &refresh : refreshes)
        QVERIFY(refresh[0].toStringList().isEmpty());
}

// The name may change only once the server has accepted it, so a refusal leaves "Lab One" in
// place.
void TestManageWorkspaceController::renameTakesTheNewName_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<SnackBarService::Kind>("snack");
    QTest::newRow("saved") << 200 << "Lab Renamed" << SnackBarService::Kind::success;
    QTest::newRow("refused") << 500 << "Lab One" << SnackBarService::Kind::error;
}

void TestManageWorkspaceController::renameTakesTheNewName() {
    QFETCH(int, status);
    QFETCH(QString, nameAfter);
    QFETCH(SnackBarService::Kind, snack);
    Environment env;
    auto controller = loadedController(env);
    env.server.setScript([status](const Request &) {
        return status == 200 ? Reply::json("") : Reply::text("Server is down", status);
    });
    QSignalSpy refreshes(controller.get(), &MyController::refreshed);
    // The new name is only an argument here. The controller's workspace is read afterwards to see
    // whether it was taken over.
    QCoro::waitFor(controller->updateWorkspaceName(QStringLiteral("Lab Renamed")));
    const auto body = bodyOf(env.last("/api/workspace"));
    QCOMPARE(body["name"].get<std::string>(), "Lab Renamed");
    QCOMPARE(body["id"].get<std::string>(), "w1");
    QCOMPARE(controller->workspace()->name, nameAfter);
    QCOMPARE(env.snackBars.size(), 1);
    QCOMPARE(env.snackBars[0].kind, snack);
    // Success refreshes once, with the name's own tag, so parts of the page listening to other
    // tags are left alone.
    QCOMPARE(refreshes.size(), status == 200 ? 1 : 0);
    if (status == 200)
        QCOMPARE(refreshes[0][0].toStringList(), QStringList{Controller::updateNameTag});
}

// countAfter includes what is there beforehand: one branch added by the test, two users and two
// price lists from the server. A new user thus makes 3, while an edited one comes back as the
// object already listed and leaves 2.
void TestManageWorkspaceController::pagesGiveBackTheirResults_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("new branch: added")
        << "branch" << false << "/operations/workspaces/manage_workspace/add_branch" << 2;
    QTest::newRow("edited branch: listed once")
        << "branch" << true << "/operations/workspaces/manage_workspace/add_branch" << 1;
    QTest::newRow("new user: added") << "user" << false << "/operations/workspaces/manage_workspace/add_user"
                                     << 3;
    QTest::newRow("edited user: listed once")
        << "user" << true << "/operations/workspaces/manage_workspace/add_user" << 2;
    QTest::newRow("new price list: added")
        << "priceList" << false << "/operations/workspaces/manage_workspace/create_price_list" << 3;
    QTest::newRow("closed without a result: nothing added")
        << "nothing" << false << "/operations/workspaces/manage_workspace/add_branch" << 1;
}

void TestManageWorkspaceController::pagesGiveBackTheirResults() {
    QFETCH(QString, page);
    QFETCH(bool, edit);
    QFETCH(QString, path);
    QFETCH(int, countAfter);
    Environment env;
    // Gives the page stack a bottom page, on top of which the calls below open theirs.
    env.navigator.open(QStringLiteral("/operations/workspaces/manage_workspace?workspaceId=w1"));
    auto controller = loadedController(env);
    auto existing = std::make_shared<BranchModel>();
    existing->name = QStringLiteral("Main");
    // The workspace comes with an empty list of branches, so this is the single one the counts
    // start from.
    controller->workspace()->branches << existing;

    QVariant result;
    // Holds the call that opened the page. It stays suspended until the page is closed with a
    // result.
    QCoro::Task<void> running;
    if (page == "branch" || page == "nothing") {
        // The page is opened before the call first waits, so it is the current one as soon as the
        // call returns.
        running = controller->goToAddBranch(edit ? existing : nullptr);
        // An edited branch is handed back as the same object, a new one as a fresh object, and an
        // empty QVariant stands for closing without saving.
        result = page == "nothing" ? QVariant()
                                   : QVariant::fromValue(edit ? existing : std::make_shared<BranchModel>());
    } else if (page == "user") {
        const UserModelPtr listed = controller->users()[0];
        running = controller->goToAddUser(edit ? listed : nullptr);
        const auto arguments = AddUserPageArguments::fromArgument(env.navigator.current()->argument());
        // Compares pointers: the page has to get the controller's own workspace and user, so that
        // edits reach the listed objects instead of copies.
        QVERIFY(arguments.workspace == controller->workspace());
        QVERIFY(arguments.userModel == (edit ? listed : nullptr));
        result = QVariant::fromValue(edit ? listed : std::make_shared<UserModel>());
    } else {
        running = controller->goToCreatePriceList();
        QVERIFY(env.navigator.current()->argument().value<WorkspaceModelPtr>() == controller->workspace());
        auto created = std::make_shared<PriceListModel>();
        created->name = QStringLiteral("New list");
        result = QVariant::fromValue(created);
    }
    PageEntry *opened = env.navigator.current();
    // Kept as a separate check from the query, since the workspace id has to be in the address as
    // well as in the argument.
    QCOMPARE(opened->path(), path);
    QCOMPARE(opened->queryParameter(QStringLiteral("workspaceId")), QStringLiteral("w1"));
    // Has to come before the wait, which would otherwise never end, because nothing else closes
    // the page.
    env.navigator.pop(result);
    QCoro::waitFor(std::move(running));
    int count = 0;
    if (page == "branch" || page == "nothing")
        count = int(controller->workspace()->branches.size());
    else if (page == "user")
        count = int(controller->users().size());
    else
        count = int(controller->priceLists().size());
    QCOMPARE(count, countAfter);
}

void TestManageWorkspaceController::tabIndexRefreshesOnlyOnChange() {
    Environment env;
    auto controller = loadedController(env);
    QSignalSpy refreshes(controller.get(), &MyController::refreshed);
    // Neither 0 nor 3 may cause a refresh. Only the change to 1 does, and it carries the tab's tag
    // alone.
    controller->setTabIndex(0);
    controller->setTabIndex(3);
    QCOMPARE(refreshes.size(), 0);
    controller->setTabIndex(1);
    QCOMPARE(controller->tabIndex(), 1);
    QCOMPARE(refreshes.size(), 1);
    QCOMPARE(refreshes[0][0].toStringList(), QStringList{Controller::tabTag});
}

// The first loop covers requests whose answer is still to come, and "add branch", which waits for
// a page instead of the server. The second repeats only the calls that read, since they are the
// ones tried again after a dropped connection.
void TestManageWorkspaceController::closedWhileRequestRuns_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("retrying");
    for (const char *call : {"start by address", "users", "orders", "price lists", "rename", "image",
                             "branch", "user", "price list", "add branch"}) {
        QTest::newRow(call) << QString::fromLatin1(call) << false;
    }
    // The reads again, their connection dropped: the page goes while the
    // first retry waits.
    for (const char *call : {"start by address", "users", "orders", "price lists"})
        QTest::newRow(QByteArray(call) + " waiting to retry") << QString::fromLatin1(call) << true;
}

void TestManageWorkspaceController::closedWhileRequestRuns() {
    QFETCH(QString, call);
    QFETCH(bool, retrying);
    Answers answers;
    // Declared before the Environment because the script refers to it and must not outlive it. It
    // stays false while the lists load, so those answers get through, and turns true just before
    // the call under test.
    bool loaded = false;
    Environment env([answers, retrying, &loaded](const Request &request) {
        Reply reply = answers(request);
        // Leaves time to destroy the controller while the answer is still on its way.
        reply.delayMs = 200;
        // A start by address never sets `loaded`, so its first request is recognised by its path
        // instead.
        if (retrying && (loaded || request.path() == "/api/admin/workspaces/w1"))
            reply.action = ScriptedHttpServer::Action::reset;
        if (request.method == "PUT")
            reply.body = "\"\"";
        return reply;
    });
    env.navigator.open(QStringLiteral("/operations/workspaces/manage_workspace?workspaceId=w1"));
    std::unique_ptr<Controller> controller;
    if (call == "start by address") {
        controller = startedWith(QVariant());
    } else {
        controller = loadedController(env);
        loaded = true;
        // A plain pointer, so that the unique_ptr stays the only owner and its reset() below
        // really ends the controller while the detached call runs.
        auto *c = controller.get();
        auto branch = std::make_shared<BranchModel>();
        branch->name = QStringLiteral("North");
        if (call == "users")
            startDetached(c->getUsers(), call);
        else if (call == "orders")
            startDetached(c->getOrders(), call);
        else if (call == "price lists")
            startDetached(c->getPriceLists(), call);
        else if (call == "rename")
            startDetached(c->updateWorkspaceName(QStringLiteral("New")), call);
        else if (call == "image")
            startDetached(c->updateWorkspaceImage(QStringLiteral("http://files/w.png")), call);
        else if (call == "branch")
            startDetached(c->updateBranchActivation(branch), call);
        else if (call == "user")
            startDetached(c->updateUserActivation(c->users()[0]), call);
        else if (call == "price list")
            startDetached(c->updatePriceListActivation(c->priceLists()[0]), call);
        else
            startDetached(c->goToAddBranch(), call);
    }
    // Waits for the moment the row is about: one retry pending, or one request at the server. "add
    // branch" sends nothing, so there is nothing to wait for.
    if (retrying)
        QTRY_COMPARE_WITH_TIMEOUT(HttpActivity::retriesWaiting(), 1, kWaitMs);
    else if (call != "add branch")
        QTRY_COMPARE_WITH_TIMEOUT(env.server.requests().size(), 1, kWaitMs);
    // Counted right before the controller goes, so that any request sent afterwards shows as a
    // difference.
    const qsizetype atServer = env.server.requests().size();
    // Shares ownership, so the name can still be read once the controller is gone. It may be null
    // for a start by address, whose workspace has not arrived.
    const auto workspace = controller->workspace();
    const QString nameBefore = workspace ? workspace->name : QString();
    controller.reset();
    // The result arrives for a controller that no longer exists, so the resumed call must not
    // touch it.
    if (call == "add branch")
        env.navigator.pop(QVariant::fromValue(std::make_shared<BranchModel>()));
    // The controller's requests end with it: its retries are dropped, and the
    // server hears nothing more.
    QVERIFY(httpSettled());
    QCOMPARE(env.server.requests().size(), atServer);
    // Nothing was reported or changed for a page that is gone, and the
    // start sent nothing after its first request.
    QVERIFY(env.snackBars.isEmpty());
    // In the rename row this shows that an answer arriving late does not change the name after
    // all.
    if (workspace)
        QCOMPARE(workspace->name, nameBefore);
    // loadedController() has cleared the requests of the start, so the one allowed here is that of
    // the call under test.
    if (!retrying)
        QVERIFY(env.server.requests().size() <= 1);
}

// Runs the tests with an event loop, which the network and the timers need, but without a display.
QTEST_GUILESS_MAIN(TestManageWorkspaceController)
#include "tst_manage_workspace_controller.moc"
