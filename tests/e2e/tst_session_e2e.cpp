// Sessions end to end, through the console's real start-up, window and pages
// against txp-server with its demo data, with the sealing key in a real
// keychain (the test runs inside scripts/keychain-session.sh): a restart in a
// new process, profile completion with a picture, a revoked session, and the
// theme and language switches of the top bar.
#include "ConsoleDriver.h"
#include "RawClient.h"
#include "ServerProcess.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/session/Session.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/LocalStorage.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/LeftBar.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/account/AccountPage.h"
#include "ui/views/account/CompleteAccountDataPage.h"
#include "ui/views/account/ImageUploaderWidget.h"
#include "ui/views/dashboard/DashboardPage.h"

#include <QApplication>
#include <QCoroTask>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <cstdio>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;
using ConsoleDriver::pressMenuEntry;

namespace {

// Marks a run of this same executable as the restarted console; main() checks for it before any
// test starts.
constexpr const char *kRestartChildFlag = "--restart-child";

// Numbers as the login page takes them after its +20.
const QString kIncompleteUser = QStringLiteral("1000000002");
// An administrator of the demo data whom the super administrator switches off.
const QString kRevokedAdministrator = QStringLiteral("1000000014");

// No key store given: the desktop keychain seals the token box.
AppStartup::Options startOptions(const QString &folder, std::optional<QString> pickedFile = std::nullopt) {
    return ConsoleDriver::startOptions(folder, nullptr, std::move(pickedFile));
}

// Pictures of the real window, once network pictures and fades have settled.
void snapshot(QWidget *window, const QString &name) {
    ConsoleDriver::saveScreenshot(window, name, 1000);
}

// What a restarted console opened, one KEY=VALUE line each.
int runRestartChild(const QString &folder, const QString &serverUrl) {
    // A new process shares no memory with the one that started the server, so the address arrives
    // as an argument. It must be set before start-up runs, or the console would not talk to the
    // test's server.
    Env::overrideBaseUrl(serverUrl);
    Env::overrideAssetUrl(serverUrl);
    QPointer<MyApp> window = QCoro::waitFor(AppStartup::run(startOptions(folder)));
    // The answer is printed below whichever page opened.
    [[maybe_unused]] const bool settled = QTest::qWaitFor(
        [&] { return window && frameOf(*window) && frameOf(*window)->findChild<DashboardPage *>(); }, 5000);
    // Any exit code other than 0 fails the parent's check, so a start-up without a window is told
    // apart from one that opened the wrong page.
    if (!window)
        return 2;
    // A request through the console's own client: the server takes it only
    // with the token read back from the sealed box.
    auto workspaces = serviceLocator().get<SetupWorkspaceRepository>();
    const auto answer = QCoro::waitFor(workspaces->getWorkspaces(0, 1));
    // Null when the page that opened has no frame around it; DASHBOARD is then reported as 0.
    const MyLayout *frame = frameOf(*window);
    std::printf("PATH=%s\n", qPrintable(window->navigation()->current()->path()));
    std::printf("DASHBOARD=%d\n", frame && frame->findChild<DashboardPage *>() ? 1 : 0);
    // The last ten digits are the form in which the login page takes a number, so the parent can
    // compare them with kAdministrator directly. A stored 01000000014 would be printed as
    // 1000000014.
    std::printf("USER=%s\n", myUser ? qPrintable(myUser->phoneNumber.right(10)) : "");
    std::printf("AUTHORIZED=%d\n", answer.isValue() ? 1 : 0);
    std::printf("THEME=%s\n", ThemeCustomizer::instance().theme == ThemeMode::dark ? "dark" : "light");
    std::printf("LANGUAGE=%s\n", qPrintable(ThemeCustomizer::instance().currentLanguage.code()));
    std::printf("DIRECTION=%s\n", QApplication::layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr");
    // Standard output is a pipe here and therefore buffered. Flushing before the window is deleted
    // gets the lines to the parent even if the tear-down ends the process abnormally.
    std::fflush(stdout);
    delete window;
    return 0;
}

// Every snack bar the window shows, in order (the newest replaces the one
// before on screen, so the last one alone does not tell the story).
class SnackBarLog : public QObject {
public:
    // Child events go to the parent widget, so the log sees only snack bars that are direct
    // children of this window, and only those shown after it was constructed. Create it before the
    // action whose messages matter.
    explicit SnackBarLog(QWidget *window) { window->installEventFilter(this); }
    const QList<std::pair<QString, QColor>> &shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // ChildAdded would come too early: the child may still be under construction then, and the
        // cast to SnackBarView would fail. By ChildPolished the view is complete.
        if (event->type() == QEvent::ChildPolished) {
            if (auto *view = qobject_cast<SnackBarView *>(static_cast<QChildEvent *>(event)->child()))
                m_shown.append({view->message(), view->background()});
        }
        // False lets the window handle the event as usual; the log only listens.
        return false;
    }

private:
    QList<std::pair<QString, QColor>> m_shown;
};

// Splits each line at its first equals sign, so "THEME=dark" becomes THEME and dark, and a value
// may itself contain the sign. Lines without one, or with an empty key, are skipped, which lets
// other output pass unnoticed. If a key is repeated, its last value counts.
QMap<QString, QString> keyValues(const QByteArray &output) {
    QMap<QString, QString> values;
    for (const QByteArray &line : output.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return values;
}

} // namespace

// The server is started once and keeps its data through all the tests, so a completed profile or a
// switched-off administrator stays that way for the rest of the run. The window and the storage
// folder are new for each test: init() makes the folder, the test calls start(), and cleanup()
// takes the window down.
class TestSessionEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void restartOpensTheDashboardWithTheStoredThemeOnly();
    void arabicLaysTheFrameOutRightToLeft();
    void incompleteUserCompletesTheProfileWithAPicture();
    void revokedSessionEndsOnTheNextRequest();

private:
    void start(std::optional<QString> pickedFile = std::nullopt);
    bool signIn(const QString &number) { return ConsoleDriver::signIn(*m_window, number); }

    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    QPointer<MyApp> m_window;
};

void TestSessionEndToEnd::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("TXP_KEYCHAIN_SESSION"),
             "run through scripts/keychain-session.sh (ctest does): the restart needs a real keychain");
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
}

void TestSessionEndToEnd::init() {
    // Replacing the pointer removes the previous test's folder, whose window cleanup() has already
    // deleted. A theme or session stored by one test thus cannot show up in the next.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestSessionEndToEnd::cleanup() {
    // Already null after the restart test, which deletes the window itself; deleting a null
    // pointer does nothing.
    delete m_window;
    ConsoleDriver::resetConsole();
}

// Needs the folder from init(). The picked file, if there is one, is part of the start options and
// so has to exist as a path before the window does.
void TestSessionEndToEnd::start(std::optional<QString> pickedFile) {
    m_window = QCoro::waitFor(AppStartup::run(startOptions(m_dir->path(), std::move(pickedFile))));
    QVERIFY(m_window);
    m_window->resize(1280, 800);
}

// Signs in, changes theme and language, closes the window and starts this executable again on the
// same folder. The child reports what it opened on standard output, and the comparisons at the end
// are made on that report alone.
void TestSessionEndToEnd::restartOpensTheDashboardWithTheStoredThemeOnly() {
    start();
    QVERIFY(signIn(kAdministrator));
    QCOMPARE(m_window->navigation()->current()->path(), QStringLiteral("/dashboard"));
    // Dark theme and Arabic, both chosen in the top bar.
    auto *themeSwitch = frameOf(*m_window)->topBar()->findChild<QToolButton *>(QStringLiteral("themeSwitch"));
    QVERIFY(themeSwitch);
    QTest::mouseClick(themeSwitch, Qt::LeftButton);
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::dark);
    const QString arabic = Language::getLanguageFromCode(QStringLiteral("ar")).languageName;
    QVERIFY(pressMenuEntry(frameOf(*m_window), QStringLiteral("languageSelector"), arabic));
    QTRY_COMPARE(ThemeCustomizer::instance().currentLanguage.code(), QStringLiteral("ar"));
    // The first console is gone before the second starts, so the two never use the folder at the
    // same time.
    delete m_window;
    // The stored pieces must be on disk before another process reads them.
    LocalStorage::preferences()->sync();

    QProcess child;
    // Only standard output is captured for keyValues(); the child's error output goes straight to
    // the test's own, where a failure can be read.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Three arguments after the program name make argc 4, which is the count main() requires for
    // the child run.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kRestartChildFlag), m_dir->path(), m_server->url()});
    QVERIFY(child.waitForFinished(60000));
    // Checked before the exit code, which means nothing if the process crashed.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const auto seen = keyValues(child.readAllStandardOutput());
    QCOMPARE(seen.value(QStringLiteral("PATH")), QStringLiteral("/dashboard"));
    QCOMPARE(seen.value(QStringLiteral("DASHBOARD")), QStringLiteral("1"));
    QCOMPARE(seen.value(QStringLiteral("USER")), kAdministrator);
    QCOMPARE(seen.value(QStringLiteral("AUTHORIZED")), QStringLiteral("1"));
    // The theme is stored; the language starts from the system's again.
    QCOMPARE(seen.value(QStringLiteral("THEME")), QStringLiteral("dark"));
    QCOMPARE(seen.value(QStringLiteral("LANGUAGE")), QStringLiteral("en"));
    QCOMPARE(seen.value(QStringLiteral("DIRECTION")), QStringLiteral("ltr"));
}

void TestSessionEndToEnd::arabicLaysTheFrameOutRightToLeft() {
    start();
    m_window->show();
    snapshot(m_window, QStringLiteral("login-wide"));
    m_window->resize(460, 800);
    snapshot(m_window, QStringLiteral("login-extra-small"));
    m_window->resize(1280, 800);
    QVERIFY(signIn(kAdministrator));
    MyLayout *frame = frameOf(*m_window);
    QVERIFY(frame);
    // Captures the frame variable by reference, so after the reassignment below it measures the
    // new frame. The position is mapped to the window because the bar's own x is relative to its
    // parent.
    const auto leftBarX = [&] { return frame->leftBar()->mapTo(m_window, QPoint(0, 0)).x(); };
    QCOMPARE(leftBarX(), 0);

    const QString arabic = Language::getLanguageFromCode(QStringLiteral("ar")).languageName;
    QVERIFY(pressMenuEntry(frame, QStringLiteral("languageSelector"), arabic));
    QTRY_COMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    // Looked up again after the language switch, so that the checks do not depend on the earlier
    // frame having survived it.
    frame = frameOf(*m_window);
    QVERIFY(frame);
    QCOMPARE(frame->layoutDirection(), Qt::RightToLeft);
    // The left bar now stands at the window's right edge, the page to its left.
    QTRY_COMPARE(leftBarX() + frame->leftBar()->width(), m_window->width());
    auto *dashboard = frame->findChild<DashboardPage *>();
    QVERIFY(dashboard);
    QVERIFY(dashboard->mapTo(m_window, QPoint(0, 0)).x() < leftBarX());
    snapshot(m_window, QStringLiteral("dashboard-in-window-arabic"));

    // The layout direction belongs to the whole application, not to this window, so it is switched
    // back before the next test runs in the same process.
    const QString english = Language::getLanguageFromCode(QStringLiteral("en")).languageName;
    QVERIFY(pressMenuEntry(frameOf(*m_window), QStringLiteral("languageSelector"), english));
    QTRY_COMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

void TestSessionEndToEnd::incompleteUserCompletesTheProfileWithAPicture() {
    // One flat colour makes the later comparison simple: the size and a single pixel are enough to
    // recognise the picture.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 200));
    const QString file = m_dir->filePath(QStringLiteral("me.png"));
    QVERIFY(picture.save(file));
    start(file);
    m_window->show();
    QVERIFY(signIn(kIncompleteUser));
    QCOMPARE(m_window->navigation()->current()->path(), QStringLiteral("/complete_account_data"));
    auto *page = m_window->findChild<CompleteAccountDataPage *>();
    QVERIFY(page);

    QTest::mouseClick(page->imageUploader()->editButton(), Qt::LeftButton);
    QTRY_COMPARE(page->controller()->pickedImage(), std::optional<QString>(file));
    QTest::keyClicks(page->userNameField()->lineEdit(), QStringLiteral("Mona Farid"));
    // The option for false is the one saved as "F", as the check on the gender below shows.
    QTest::mouseClick(page->genderOption(false), Qt::LeftButton);
    snapshot(m_window, QStringLiteral("complete-account-in-window"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(m_window->navigation()->current()->path(), QStringLiteral("/dashboard"), 15000);
    // The completion page was replaced, not covered, so there is no way back to it from the
    // dashboard.
    QCOMPARE(m_window->navigation()->stack().size(), std::size_t(1));
    QVERIFY(myUser);
    QCOMPARE(myUser->userName.value_or(QString()), QStringLiteral("Mona Farid"));
    QCOMPARE(myUser->gender.value_or(QString()), QStringLiteral("F"));
    // Must hold before the address is dereferenced for the download below.
    QVERIFY(myUser->imageUrl && !myUser->imageUrl->isEmpty());

    // The picture the server keeps is the one picked.
    QNetworkAccessManager network;
    // Declared after the network manager and so destroyed before it. The manager is the reply's
    // parent and would otherwise delete it first, leaving this pointer to delete it again.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(*myUser->imageUrl))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // Bytes that are no picture give a null image of size 0 by 0, which the size check then
    // rejects.
    const QImage stored = QImage::fromData(reply->readAll());
    QCOMPARE(stored.size(), picture.size());
    // The centre of the 300 by 200 picture. PNG is lossless, so the colour can be compared
    // exactly.
    QCOMPARE(stored.pixelColor(150, 100), picture.pixelColor(150, 100));
}

// The console stays signed in while a second client switches its user off. It learns of this only
// from the refusal of its next request, which has to open the login page, show both messages and
// clear the session in memory and in storage.
void TestSessionEndToEnd::revokedSessionEndsOnTheNextRequest() {
    start();
    m_window->show();
    QVERIFY(signIn(kRevokedAdministrator));
    QCOMPARE(m_window->navigation()->current()->path(), QStringLiteral("/dashboard"));
    QVERIFY(pressMenuEntry(frameOf(*m_window), QStringLiteral("accountMenu"), QStringLiteral("My Account")));
    QTRY_COMPARE(m_window->navigation()->current()->path(), QStringLiteral("/my_account"));
    auto *account = frameOf(*m_window)->findChild<AccountPage *>();
    QVERIFY(account);
    snapshot(m_window, QStringLiteral("my-account-in-window"));

    // The super administrator switches this administrator off.
    RawClient client(*m_server);
    const std::string superAdmin = client.session("01000000001");
    const auto users = client.http().Get("/api/manage/users/all", RawClient::bearer(superAdmin));
    QVERIFY(users && users->status == 200);
    std::string id;
    for (const auto &user : nlohmann::json::parse(users->body)) {
        // The server lists numbers with a leading zero, which the login page's form leaves out. If
        // no user matches, the id stays empty and the check after the loop fails.
        if (user["phoneNumber"] == "0" + kRevokedAdministrator.toStdString())
            id = user["id"];
    }
    QVERIFY(!id.empty());
    // A braced list of pairs that each begin with a string becomes a JSON object here, not an
    // array.
    nlohmann::json body{{"resourceId", id}, {"active", 0.0}};
    const auto off = client.http().Put("/api/manage/users/change-status", RawClient::bearer(superAdmin),
                                       body.dump(), "application/json");
    QVERIFY(off && off->status == 200);

    // The next request is the save of a changed name.
    MyButton *submit = ConsoleDriver::changeUserName(account, QStringLiteral("Someone Else"));
    QVERIFY(submit);
    // Installed before the click, since it cannot report messages shown earlier.
    const SnackBarLog snackBars(m_window);
    QTest::mouseClick(submit, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(m_window->navigation()->current()->path(), QStringLiteral("/auth/login"),
                              15000);
    // Opened over the pages that were open, with the information snack bar;
    // the failed save then reports its own error.
    QVERIFY(m_window->navigation()->stack().size() > 1);
    // The login page can be open before the save has reported its error, so the count is waited
    // for. It also has to be 2 before the entries are read by index.
    QTRY_COMPARE(snackBars.shown().size(), 2);
    QCOMPARE(snackBars.shown().at(0).first, QStringLiteral("session_expiry"));
    QCOMPARE(snackBars.shown().at(0).second, AdminTheme::content().primary);
    QCOMPARE(snackBars.shown().at(1).first, QStringLiteral("Unauthorized access"));
    QCOMPARE(snackBars.shown().at(1).second, AdminTheme::content().danger);
    // Signing out covers both places: the flag in memory and the stored token, which a restart
    // would otherwise read back.
    QVERIFY(!isLoggedIn);
    auto database = serviceLocator().get<TarvexProDatabaseModule>();
    QCOMPARE(QCoro::waitFor(database->getAuthToken()), std::nullopt);
}

int main(int argc, char **argv) {
    // Both ways through main() open real widgets, so the application object has to exist before
    // the choice between them. That choice is also why QTEST_MAIN, which would go straight to the
    // tests, is not used.
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kRestartChildFlag) == 0)
        return runRestartChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestSessionEndToEnd test;
    // QTEST_MAIN would include this; with a hand-written main() it has to be stated so that Qt
    // Test knows the source folder.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session_e2e.moc"
