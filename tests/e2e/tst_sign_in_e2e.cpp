// Signing in as a person would, through the real window and login page,
// against txp-server with its demo data: the demo administrator lands on the
// dashboard with the session stored; a wrong code keeps the code stage.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "core/config/di/ConfigureDependencies.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/session/Session.h"
#include "core/controllers/auth/LoginController.h"
#include "core/navigation/NavigationService.h"
#include "records/user/UserModel.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/auth/fields/OtpPinField.h"
#include "ui/views/auth/pages/LoginPage.h"
#include "ui/views/dashboard/DashboardPage.h"

#include <QCoroTask>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

using ConsoleDriver::kAdministrator;

// One server process, started once, serves both cases, while init() rebuilds the client side
// before each: new directory, key store and dependencies, with the session globals emptied. Each
// case then builds its own MyApp on that state, so a session stored by one case does not sign the
// next one in.
class TestSignInEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void administratorReachesTheDashboard();
    void wrongCodeKeepsTheCodeStage();

private:
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSignInEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    // A failure here makes Qt Test skip the cases, with the server's output as the message.
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
}

void TestSignInEndToEnd::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    serviceLocator().reset();
    // Blocks until the coroutine ends, so no window is built on half-registered dependencies.
    QCoro::waitFor(configureDependencies(
        serviceLocator(), ConsoleDriver::dependencies(m_dir->path(), std::make_shared<MemoryKeyStore>())));
    // These globals outlive a case; the wrong-code case can only prove that nobody was signed in
    // if they start empty.
    isLoggedIn = false;
    myUser.reset();
}

void TestSignInEndToEnd::cleanup() {
    ConsoleDriver::resetConsole();
}

void TestSignInEndToEnd::administratorReachesTheDashboard() {
    MyApp window;
    window.resize(1280, 800);
    window.show();
    QCOMPARE(window.navigation()->current()->path(), QStringLiteral("/auth/login"));
    LoginPage *page = ConsoleDriver::reachCodeStage(window, kAdministrator);
    QVERIFY(page);
    ConsoleDriver::typeCode(page, ServerProcess::kCode);

    QTRY_COMPARE_WITH_TIMEOUT(window.navigation()->current()->path(), QStringLiteral("/dashboard"), 10000);
    // A single entry means the dashboard replaced the login page, leaving nothing to go back to.
    QCOMPARE(window.navigation()->stack().size(), std::size_t(1));
    MyLayout *frame = ConsoleDriver::frameOf(window);
    QVERIFY(frame);
    QVERIFY(frame->findChild<DashboardPage *>());
    QVERIFY(isLoggedIn);
    QVERIFY(myUser);
    // Only the last ten characters count, so a prefix is ignored: "+911234567890" would compare as
    // "1234567890".
    QCOMPARE(myUser->phoneNumber.right(10), kAdministrator);
    // The session is kept for the next start.
    auto database = serviceLocator().get<TarvexProDatabaseModule>();
    // Asks the database module, since isLoggedIn alone would hold even if nothing had been stored.
    QVERIFY(QCoro::waitFor(database->checkIfLoggedIn()));

    // The demo picture is a real one: square, with more than one colour.
    QNetworkAccessManager network;
    // Declared after the manager, so the reply is destroyed first.
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(myUser->imageUrl.value_or(QString())))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    const QImage picture = QImage::fromData(reply->readAll());
    // A failed download or undecodable data gives a null image of size 0x0, which stops here
    // before pixels are read.
    QCOMPARE(picture.size(), QSize(128, 128));
    // Both points lie in column 64, 30 rows apart, so a plain one-colour square fails.
    QVERIFY(picture.pixelColor(64, 40) != picture.pixelColor(64, 10));
}

void TestSignInEndToEnd::wrongCodeKeepsTheCodeStage() {
    MyApp window;
    window.resize(1280, 800);
    window.show();
    LoginPage *page = ConsoleDriver::reachCodeStage(window, kAdministrator);
    QVERIFY(page);
    ConsoleDriver::typeCode(page, "999990");
    // The server's refusal shows in the error snack bar and the code stage stays.
    QTRY_VERIFY_WITH_TIMEOUT(TarvexProSnackBar::current(&window) &&
                                 TarvexProSnackBar::current(&window)->background() ==
                                     AdminTheme::content().danger,
                             10000);
    QVERIFY(!TarvexProSnackBar::current(&window)->message().isEmpty());
    // The attempt must have ended, not merely shown its error.
    QVERIFY(!page->controller()->verifying());
    QCOMPARE(window.navigation()->current()->path(), QStringLiteral("/auth/login"));
    QVERIFY(page->otpField());
    QVERIFY(!isLoggedIn);
}

// Supplies main() with a QApplication, which widgets need.
QTEST_MAIN(TestSignInEndToEnd)
#include "tst_sign_in_e2e.moc"
