// Signing in as a person would, through the real window and login page,
// against txp-server with its demo data: the demo administrator lands on the
// dashboard with the session stored; a wrong code keeps the code stage.
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "config/di/ConfigureDependencies.h"
#include "config/di/ServiceLocator.h"
#include "config/env/Env.h"
#include "config/helpers/FileDialogs.h"
#include "config/http_modules/TarvexProDatabaseModule.h"
#include "config/session/Session.h"
#include "controllers/ControllerRegistry.h"
#include "controllers/auth/LoginController.h"
#include "dashboard_app/MyApp.h"
#include "dashboard_app/PageStackView.h"
#include "helpers/services/NavigationService.h"
#include "helpers/theme/AdminTheme.h"
#include "models/user/UserModel.h"
#include "views/auth/fields/OtpPinField.h"
#include "views/auth/fields/PhonePickerField.h"
#include "views/auth/pages/LoginPage.h"
#include "views/dashboard/DashboardPage.h"
#include "views/layouts/MyLayout.h"
#include "widgets/buttons/MyButton.h"
#include "widgets/feedback/SnackBarView.h"
#include "widgets/feedback/TarvexProSnackBar.h"

#include <QCoroTask>
#include <QImage>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class DismissedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

// The demo administrator's number as the login page takes it (after +20).
const QString kAdministrator = QStringLiteral("1000000001");

} // namespace

class TestSignInEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void administratorReachesTheDashboard();
    void wrongCodeKeepsTheCodeStage();

private:
    LoginPage *reachCodeStage(MyApp &window);

    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSignInEndToEnd::initTestCase() {
    m_server = std::make_unique<ServerProcess>();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    Env::overrideBaseUrl(m_server->url());
    Env::overrideAssetUrl(m_server->url());
}

void TestSignInEndToEnd::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    serviceLocator().reset();
    DependencyOverrides overrides;
    overrides.preferences =
        std::make_shared<QSettings>(m_dir->filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = m_dir->filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    overrides.fileDialogs = [] { return std::make_shared<DismissedDialogs>(); };
    QCoro::waitFor(configureDependencies(serviceLocator(), overrides));
    isLoggedIn = false;
    myUser.reset();
}

void TestSignInEndToEnd::cleanup() {
    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    serviceLocator().reset();
    isLoggedIn = false;
    myUser.reset();
}

LoginPage *TestSignInEndToEnd::reachCodeStage(MyApp &window) {
    auto *page = qobject_cast<LoginPage *>(window.pages()->currentWidget());
    if (!page)
        return nullptr;
    QTest::keyClicks(page->phoneField()->numberEdit(), kAdministrator);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return page->otpField() != nullptr; }, 10000))
        return nullptr;
    return page;
}

void TestSignInEndToEnd::administratorReachesTheDashboard() {
    MyApp window;
    window.resize(1280, 800);
    window.show();
    QCOMPARE(window.navigation()->current()->path(), QStringLiteral("/auth/login"));
    LoginPage *page = reachCodeStage(window);
    QVERIFY(page);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(page->otpField()->cell(i), ServerProcess::kCode[i]);

    QTRY_COMPARE_WITH_TIMEOUT(window.navigation()->current()->path(), QStringLiteral("/dashboard"), 10000);
    QCOMPARE(window.navigation()->stack().size(), std::size_t(1));
    auto *frame = qobject_cast<MyLayout *>(window.pages()->currentWidget());
    QVERIFY(frame);
    QVERIFY(frame->findChild<DashboardPage *>());
    QVERIFY(isLoggedIn);
    QVERIFY(myUser);
    QCOMPARE(myUser->phoneNumber.right(10), kAdministrator);
    // The session is kept for the next start.
    auto database = serviceLocator().get<TarvexProDatabaseModule>();
    QVERIFY(QCoro::waitFor(database->checkIfLoggedIn()));

    // The demo picture is a real one: square, with more than one colour.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(myUser->imageUrl.value_or(QString())))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    const QImage picture = QImage::fromData(reply->readAll());
    QCOMPARE(picture.size(), QSize(128, 128));
    QVERIFY(picture.pixelColor(64, 40) != picture.pixelColor(64, 10));
}

void TestSignInEndToEnd::wrongCodeKeepsTheCodeStage() {
    MyApp window;
    window.resize(1280, 800);
    window.show();
    LoginPage *page = reachCodeStage(window);
    QVERIFY(page);
    const char wrong[] = "999990";
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(page->otpField()->cell(i), wrong[i]);
    // The server's refusal shows in the error snack bar and the code stage stays.
    QTRY_VERIFY_WITH_TIMEOUT(TarvexProSnackBar::current(&window) &&
                                 TarvexProSnackBar::current(&window)->background() ==
                                     AdminTheme::content().danger,
                             10000);
    QVERIFY(!TarvexProSnackBar::current(&window)->message().isEmpty());
    QVERIFY(!page->controller()->verifying());
    QCOMPARE(window.navigation()->current()->path(), QStringLiteral("/auth/login"));
    QVERIFY(page->otpField());
    QVERIFY(!isLoggedIn);
}

QTEST_MAIN(TestSignInEndToEnd)
#include "tst_sign_in_e2e.moc"
