// The application window as a user meets it: where it starts for each
// session state, the pages for addresses it cannot show, and the two ways a
// session ends.
#include "MemoryKeyStore.h"

#include "config/di/ConfigureDependencies.h"
#include "config/di/ServiceLocator.h"
#include "config/env/Env.h"
#include "config/helpers/ActivitySessionHelper.h"
#include "config/helpers/FileDialogs.h"
#include "config/http_modules/TarvexProDatabaseModule.h"
#include "config/session/Session.h"
#include "controllers/ControllerRegistry.h"
#include "controllers/layouts/LayoutController.h"
#include "dashboard_app/MyApp.h"
#include "dashboard_app/PageStackView.h"
#include "helpers/services/NavigationService.h"
#include "helpers/theme/AdminTheme.h"
#include "models/user/UserModel.h"
#include "views/fallback/FallbackPage.h"
#include "views/fallback/NotFoundPage.h"
#include "widgets/buttons/MyButton.h"
#include "widgets/feedback/SnackBarView.h"
#include "widgets/feedback/TarvexProSnackBar.h"

#include <QCoroTask>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class DismissedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

std::shared_ptr<UserModel> completeUser() {
    auto user = std::make_shared<UserModel>();
    user->phoneNumber = QStringLiteral("1001234567");
    user->userName = QStringLiteral("Mona");
    user->gender = QStringLiteral("F");
    user->imageUrl = QStringLiteral("http://127.0.0.1/a.png");
    return user;
}

QStringList paths(const NavigationService &stack) {
    QStringList result;
    for (const PageEntry *entry : stack.stack())
        result.append(entry->path());
    return result;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class Probe : public QObject {
    Q_OBJECT
};

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWhereTheGuardsSay();
    void typedFormAddressShowsTheFallback();
    void unknownAddressShowsNotFound();
    void closedPagesDropTheirWidgets();
    void unauthorizedOpensLoginOverTheOpenPages();
    void logOutReplacesEverything();

private:
    QTemporaryDir m_dir;
};

void TestShell::init() {
    serviceLocator().reset();
    DependencyOverrides overrides;
    overrides.preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = m_dir.filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    overrides.fileDialogs = [] { return std::make_shared<DismissedDialogs>(); };
    QCoro::waitFor(configureDependencies(serviceLocator(), overrides));
    isLoggedIn = true;
    myUser = completeUser();
}

void TestShell::cleanup() {
    ControllerRegistry::instance().clear();
    settle();
    serviceLocator().reset();
    isLoggedIn = false;
    myUser.reset();
}

void TestShell::startsWhereTheGuardsSay() {
    struct Case {
        bool loggedIn;
        bool incomplete;
        const char *expected;
    };
    for (const Case &c : {Case{false, false, "/auth/login"}, Case{true, true, "/complete_account_data"},
                          Case{true, false, "/dashboard"}}) {
        isLoggedIn = c.loggedIn;
        myUser = completeUser();
        if (c.incomplete)
            myUser->imageUrl = std::nullopt;
        MyApp window;
        QCOMPARE(paths(*window.navigation()), QStringList{QString::fromLatin1(c.expected)});
        QCOMPARE(NavigationService::navigatorKey(), window.navigation());
        QVERIFY(window.windowTitle().isEmpty());
    }
}

void TestShell::typedFormAddressShowsTheFallback() {
    MyApp window;
    const QString workspace = QStringLiteral("/operations/workspaces/manage_workspace");
    window.navigation()->open(workspace + QStringLiteral("/create_price_list?workspaceId=w1"));
    auto *fallback = qobject_cast<FallbackPage *>(window.pages()->currentWidget());
    QVERIFY(fallback);
    auto *home = fallback->findChild<MyButton *>(QStringLiteral("backHome"));
    QVERIFY(home);
    QCOMPARE(home->accessibleName(), FallbackPage::message);
    home->click();
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/dashboard")});

    // The user form needs its workspace; the price list form only needs something.
    window.navigation()->open(workspace + QStringLiteral("/add_user"), QVariantMap{{"userModel", 1}});
    QVERIFY(qobject_cast<FallbackPage *>(window.pages()->currentWidget()));
    window.navigation()->open(workspace + QStringLiteral("/add_user"), QVariantMap{{"workspace", 1}});
    QVERIFY(!qobject_cast<FallbackPage *>(window.pages()->currentWidget()));
}

void TestShell::unknownAddressShowsNotFound() {
    MyApp window;
    window.navigation()->open(QStringLiteral("/operations/workspaces/manage_workspace/order_view"));
    auto *page = qobject_cast<NotFoundPage *>(window.pages()->currentWidget());
    QVERIFY(page);
    auto *back = page->findChild<MyButton *>(QStringLiteral("backToDashboard"));
    QVERIFY(back && !back->accessibleName().isEmpty());
    back->click();
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/dashboard")});
}

void TestShell::closedPagesDropTheirWidgets() {
    MyApp window;
    window.navigation()->open(QStringLiteral("/nowhere"));
    QPointer<QWidget> page = window.pages()->currentWidget();
    QCOMPARE(window.pages()->count(), 2);
    QVERIFY(window.navigation()->pop());
    settle();
    QVERIFY(!page);
    QCOMPARE(window.pages()->count(), 1);
    QCOMPARE(window.pages()->currentWidget(), window.pages()->pageOf(window.navigation()->current()));
}

// A 401 answer: the login page opens over the open pages, which stay, and
// the information snack bar tells why.
void TestShell::unauthorizedOpensLoginOverTheOpenPages() {
    MyApp window;
    window.show();
    window.navigation()->open(QStringLiteral("/operations/workspaces"));
    ActivitySessionHelper::logout(true);
    QCOMPARE(paths(*window.navigation()),
             (QStringList{"/dashboard", "/operations/workspaces", "/auth/login"}));
    QVERIFY(!isLoggedIn);
    SnackBarView *snack = TarvexProSnackBar::current(&window);
    QVERIFY(snack);
    QVERIFY(snack->message().contains(QStringLiteral("session_expiry")));
    QCOMPARE(snack->durationMs(), 4000);
    QCOMPARE(snack->background(), AdminTheme::content().primary);
}

// "Log out": the stack is replaced, every controller is disposed of, and
// the session boxes are emptied while the downloads box keeps its entries.
void TestShell::logOutReplacesEverything() {
    auto database = serviceLocator().get<TarvexProDatabaseModule>();
    QCoro::waitFor(
        database->writeData<QString>(Env::tokenBox(), QStringLiteral("t-1"), Env::tarvexUserToken()));
    QCoro::waitFor(
        database->writeData<QString>(Env::downloadsBox(), QStringLiteral("kept"), QStringLiteral("d1")));

    MyApp window;
    window.navigation()->open(QStringLiteral("/operations/workspaces"));
    QPointer<Probe> controller = ControllerRegistry::instance().put<Probe>();
    LayoutController::logout();
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/auth/login")});
    QVERIFY(!isLoggedIn);
    QVERIFY(myUser); // kept until the next sign-in
    QTRY_VERIFY(!controller);
    QTRY_VERIFY(!QCoro::waitFor(database->readData<QString>(Env::tokenBox(), Env::tarvexUserToken())));
    QCOMPARE(QCoro::waitFor(database->readData<QString>(Env::downloadsBox(), QStringLiteral("d1"))),
             std::optional<QString>(QStringLiteral("kept")));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
