// Logging out and closing the window while the console's requests run,
// through its real start-up and window against a scripted loopback server:
// the requests end with their pages (on the wire or waiting to retry), the
// server hears nothing more, and nothing is left under way.
#include "ConsoleDriver.h"
#include "HttpSettled.h"
#include "MemoryKeyStore.h"
#include "ScriptedHttpServer.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/layouts/LayoutController.h"
#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"

#include <QCoroTask>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;

namespace {

const QByteArray kListPath = "/api/admin/workspaces";

// A signed-in console whose server answers every request at once, but
// holds the workspaces list back (holdAnswer).
struct Console {
    // The server keeps this handler for its whole life, so retrying is captured by value. Requests
    // other than the list get an empty array for GET and an empty object otherwise.
    explicit Console(bool retrying)
        : server([retrying](const ScriptedHttpServer::Request &request) {
            Reply reply = Reply::json(request.method == "GET" ? "[]" : "{}");
            if (request.path() == kListPath)
                holdAnswer(reply, retrying);
            return reply;
        }) {
        // Set before start-up, so that requests made while the console starts already go to the
        // scripted server.
        Env::overrideBaseUrl(server.url());
        Env::overrideAssetUrl(server.url());
        window = QCoro::waitFor(
            AppStartup::run(ConsoleDriver::startOptions(dir.path(), std::make_shared<MemoryKeyStore>())));
        // Signs in without the login page: token, user and status are stored through the local
        // data source, and the two globals are set by hand to match.
        UserModel user;
        user.id = QStringLiteral("u1");
        user.userName = QStringLiteral("Admin");
        const auto session = serviceLocator().get<SignInLocalDataSource>();
        QCoro::waitFor(session->saveUserToken(QStringLiteral("session-token")));
        QCoro::waitFor(session->saveUserData(user));
        QCoro::waitFor(session->changeAuthStatus());
        isLoggedIn = true;
        myUser = std::make_shared<UserModel>(user);
    }
    // The window may already be gone, in which case the pointer is null and the delete does
    // nothing. The server is a member and is destroyed only after this body, so it outlives the
    // console's controllers and services.
    ~Console() {
        delete window.data();
        ConsoleDriver::resetConsole();
    }
    int listRequests() const {
        return int(std::count_if(server.requests().cbegin(), server.requests().cend(),
                                 [](const auto &request) { return request.path() == kListPath; }));
    }

    ScriptedHttpServer server;
    QTemporaryDir dir;
    // Does not own the window; the destructor deletes it. It turns null when the window is
    // destroyed, which the test relies on.
    QPointer<MyApp> window;
};

} // namespace

class TestLeavingRequestsEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void requestsEndWithTheWindowOrSession_data();
    void requestsEndWithTheWindowOrSession();
};

void TestLeavingRequestsEndToEnd::requestsEndWithTheWindowOrSession_data() {
    // The four rows cover both ways of leaving with both states of the list request.
    QTest::addColumn<bool>("closeWindow");
    QTest::addColumn<bool>("retrying");
    QTest::newRow("log out, list on the wire") << false << false;
    QTest::newRow("log out, list waiting to retry") << false << true;
    QTest::newRow("window closed, list on the wire") << true << false;
    QTest::newRow("window closed, list waiting to retry") << true << true;
}

void TestLeavingRequestsEndToEnd::requestsEndWithTheWindowOrSession() {
    QFETCH(bool, closeWindow);
    QFETCH(bool, retrying);
    // A local object, so its destructor resets the console even when a failed check returns early.
    Console console(retrying);
    QVERIFY(console.window);
    console.window->show();
    console.window->navigation()->replaceAll(QString::fromLatin1(Routes::workspaces));
    // Leaving too early would test nothing, so this waits until the request is really in the state
    // the row names: a retry is pending, or the server has received the list request.
    if (retrying)
        QTRY_COMPARE(HttpActivity::retriesWaiting(), 1);
    else
        QTRY_COMPARE(console.listRequests(), 1);
    // Shows that the controller exists now; without this, its absence later would prove nothing.
    QVERIFY(ControllerRegistry::instance().find<WorkspacesController>());
    // Marks where the requests from before leaving end. With 5 recorded here, a sixth would stand
    // at index 5 and be reported below.
    const qsizetype atServer = console.server.requests().size();

    if (closeWindow) {
        console.window->close();
        // What the program does once its event loop has ended.
        AppStartup::finish();
        QVERIFY(!console.window);
        QCOMPARE(ControllerRegistry::instance().size(), std::size_t(0));
    } else {
        // Logging out keeps the window, so only the page's controller has to go. Pending deletions
        // are run by hand, and the check follows without waiting.
        LayoutController::logout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ControllerRegistry::instance().find<WorkspacesController>());
        QTRY_COMPARE(console.window->navigation()->current()->path(), QString::fromLatin1(Routes::login));
    }
    // Long before a stalled answer's time-out or the retry's delay.
    QVERIFY(httpSettled());
    // Collects method and target of each later request, so a failed comparison names the request
    // that got out and not just a count.
    const QStringList after = [&] {
        QStringList lines;
        for (qsizetype i = atServer; i < console.server.requests().size(); ++i)
            lines << QString::fromUtf8(console.server.requests()[i].method + ' ' +
                                       console.server.requests()[i].target);
        return lines;
    }();
    QCOMPARE(after, QStringList());
}

QTEST_MAIN(TestLeavingRequestsEndToEnd)
#include "tst_leaving_requests_e2e.moc"
