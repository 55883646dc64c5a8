// The application window as a user meets it: where it starts for each
// session state and in which language, the pages for addresses it cannot
// show, the two ways a session ends, and pictures of the frame's pop-ups and
// drawer in each look.
#include "../account/PageLook.h"
#include "MemoryKeyStore.h"

#include "core/config/di/ConfigureDependencies.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/helpers/ActivitySessionHelper.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/layouts/LayoutController.h"
#include "core/controllers/operations/forms/AddUserController.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/navigation/NavigationService.h"
#include "core/services/LocalStorage.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/user/UserModel.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/LeftBar.h"
#include "ui/frame/MobileAppBar.h"
#include "ui/frame/MobileDrawer.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PageStackView.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/views/account/CompleteAccountDataPage.h"
#include "ui/views/fallback/FallbackPage.h"
#include "ui/views/fallback/NotFoundPage.h"
#include "ui/views/operations/forms/AddUserScreen.h"

#include <QCoroTask>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Both pickers finish without suspending and yield no choice, so code that awaits them goes on at
// once and no real dialog can open and hold up the run.
class DismissedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

// Each call builds a new object, so a test may change its user without touching the next one. Keep
// the fields filled: clearing imageUrl alone is enough to start a signed-in user on
// /complete_account_data instead of /dashboard.
std::shared_ptr<UserModel> completeUser() {
    auto user = std::make_shared<UserModel>();
    user->phoneNumber = QStringLiteral("1001234567");
    user->userName = QStringLiteral("Mona");
    user->gender = QStringLiteral("F");
    user->imageUrl = QStringLiteral("http://127.0.0.1/a.png");
    return user;
}

// Lists the stack from the bottom up, so the last path is the page on top.
QStringList paths(const NavigationService &stack) {
    QStringList result;
    for (const PageEntry *entry : stack.stack())
        result.append(entry->path());
    return result;
}

void settle() {
    // processEvents() leaves deleteLater() requests pending when no event loop is running, as in a
    // test body, so they are delivered explicitly for all objects. The second call then handles
    // whatever those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// An empty object for ControllerRegistry to own, so that logOutReplacesEverything can watch it
// being disposed of through a QPointer.
class Probe : public QObject {
    Q_OBJECT
};

// Returns the first match, or null if there is none. isVisible() also needs every ancestor to be
// shown, so call show() on the window before searching. The name is compared as displayed, so a
// translated menu must be looked up by its translated name.
CustomPopupMenu *menuNamed(QWidget *within, const QString &name) {
    for (auto *menu : within->findChildren<CustomPopupMenu *>()) {
        if (menu->accessibleName() == name && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Pictures of the real window for a person to look at, beside the test program.
void snapshot(QWidget *window, const QString &name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // mkpath() also succeeds when the folder is already there, so each picture can ask for it.
    QDir().mkpath(folder);
    // grab() renders the window and its child widgets, not the screen, so a pop-up appears in the
    // picture only if it is a child of this window.
    window->grab().save(folder + QStringLiteral("/window-%1.png").arg(name));
}

// Whether the widget lies wholly inside its window.
bool insideWindow(const QWidget *widget) {
    // The position is translated to window coordinates before the test. In a window 1280 wide, a
    // widget 280 wide at x = 1000 has its last column at 1279 and passes; at x = 1001 it reaches
    // 1280 and fails.
    const QRect placed(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return widget->window()->rect().contains(placed);
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each test
// and each data row. The tests share process-wide state: the service locator, isLoggedIn, myUser,
// the controller registry and ThemeCustomizer. cleanup() does not touch ThemeCustomizer, so a test
// that changes the look, the language or the left bar puts it back itself.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsWhereTheGuardsSay();
    void typedFormAddressShowsTheFallback();
    void unknownAddressShowsNotFoundInTheFrame();
    void visitorAtAnUnknownAddressSignsIn();
    void closedPagesDropTheirWidgets();
    void unauthorizedOpensLoginOverTheOpenPages();
    void logOutReplacesEverything();
    void firstPageSpeaksTheStartLanguage();
    // Qt Test finds the rows for framePopupsAndDrawer() by the _data suffix, so the two names must
    // change together.
    void framePopupsAndDrawer_data();
    void framePopupsAndDrawer();

private:
    // One folder serves the whole run and is removed with the test object. init() uses the same
    // paths in it each time.
    QTemporaryDir m_dir;
    // Kept as a member because firstPageSpeaksTheStartLanguage configures the services a second
    // time and must reach the same folder and key store.
    DependencyOverrides m_overrides;
};

void TestShell::init() {
    // Services of an earlier configuration go first, before the overrides they were built from are
    // replaced.
    serviceLocator().reset();
    m_overrides = {};
    m_overrides.preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    m_overrides.database.folder = m_dir.filePath(QStringLiteral("store"));
    m_overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    m_overrides.fileDialogs = [] { return std::make_shared<DismissedDialogs>(); };
    // waitFor() runs an event loop until the coroutine ends, so the services are ready before the
    // test body starts.
    QCoro::waitFor(configureDependencies(serviceLocator(), m_overrides));
    // The default is a signed-in user with a complete account, for whom MyApp opens on /dashboard.
    // A test that needs another state sets it before it builds the window.
    isLoggedIn = true;
    myUser = completeUser();
}

// Runs after failed tests too. Controllers are cleared and their pending deletions carried out
// while the services are still registered, so a controller that looks one up on its way out still
// finds it. Only then is the locator reset.
void TestShell::cleanup() {
    Translator::reset();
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
    // The first case keeps a complete user but is signed out, which shows that the sign-in flag is
    // enough to lead to /auth/login. The other two are signed in and differ only in the image.
    for (const Case &c : {Case{false, false, "/auth/login"}, Case{true, true, "/complete_account_data"},
                          Case{true, false, "/dashboard"}}) {
        isLoggedIn = c.loggedIn;
        // A new user for each case, since the second case clears the image of its own.
        myUser = completeUser();
        if (c.incomplete)
            myUser->imageUrl = std::nullopt;
        // Built after the globals are set, because the starting page is chosen from them during
        // construction.
        MyApp window;
        QCOMPARE(paths(*window.navigation()), QStringList{QString::fromLatin1(c.expected)});
        // The static navigator must follow the newest window, as each pass of the loop builds
        // another one.
        QCOMPARE(NavigationService::navigatorKey(), window.navigation());
        QVERIFY(window.windowTitle().isEmpty());
    }
}

void TestShell::typedFormAddressShowsTheFallback() {
    MyApp window;
    const QString workspace = QStringLiteral("/operations/workspaces/manage_workspace");
    // A typed address carries only text. The workspaceId in the query does not stand in for the
    // objects the form expects as arguments, so the fallback appears.
    window.navigation()->open(workspace + QStringLiteral("/create_price_list?workspaceId=w1"));
    auto *fallback = qobject_cast<FallbackPage *>(window.pages()->currentWidget());
    QVERIFY(fallback);
    auto *home = fallback->findChild<MyButton *>(QStringLiteral("backHome"));
    QVERIFY(home);
    QCOMPARE(home->accessibleName(), FallbackPage::message);
    home->click();
    // The button leaves the dashboard alone on the stack, so the failed address cannot be reached
    // again by going back.
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/dashboard")});

    // The user form needs its workspace; the price list form only needs something.
    window.navigation()->open(workspace + QStringLiteral("/add_user"), QVariantMap{{"userModel", 1}});
    QVERIFY(qobject_cast<FallbackPage *>(window.pages()->currentWidget()));
    // The value 1 is no real workspace: an entry under this key is enough to get past the
    // fallback, while userModel alone was not.
    window.navigation()->open(workspace + QStringLiteral("/add_user"), QVariantMap{{"workspace", 1}});
    QVERIFY(!qobject_cast<FallbackPage *>(window.pages()->currentWidget()));
    // The form asks for the roles (no server answers here): the test ends
    // once that request, with its retries, has ended.
    auto *form = window.pages()->currentWidget()->findChild<AddUserScreen *>();
    QVERIFY(form);
    QSignalSpy rolesEnded(form->controller(), &MyController::refreshed);
    // The wait returns as soon as the signal arrives; 15 seconds is only the upper limit.
    QVERIFY(rolesEnded.wait(15000));
}

// An address that a later page will answer (an order of a workspace): the
// signed-in user stays in the frame, with a way back and one to the dashboard.
void TestShell::unknownAddressShowsNotFoundInTheFrame() {
    MyApp window;
    window.resize(1280, 800);
    const QString orderView = QStringLiteral("/operations/workspaces/manage_workspace/order_view");
    window.navigation()->open(orderView + QStringLiteral("?orderId=o1"));
    auto *frame = qobject_cast<MyLayout *>(window.pages()->currentWidget());
    QVERIFY(frame);
    QVERIFY(frame->leftBar() && frame->topBar());
    auto *page = frame->findChild<NotFoundPage *>();
    QVERIFY(page);
    QVERIFY(page->backButton() && !page->backButton()->accessibleName().isEmpty());
    QVERIFY(!page->dashboardButton()->accessibleName().isEmpty());
    // The page's texts follow a change of language.
    const QString english = page->dashboardButton()->accessibleName();
    // The change is awaited and must report success before notify() tells the open pages to take
    // up the new texts.
    QVERIFY(
        QCoro::waitFor(ThemeCustomizer::changeLanguage(Language::getLanguageFromCode(QStringLiteral("fr")))));
    ThemeCustomizer::notify();
    QVERIFY(page->dashboardButton()->accessibleName() != english);
    // English is restored because the language outlives this window, and the comparison below
    // shows that the page follows a second change as well.
    QVERIFY(
        QCoro::waitFor(ThemeCustomizer::changeLanguage(Language::getLanguageFromCode(QStringLiteral("en")))));
    ThemeCustomizer::notify();
    QCOMPARE(page->dashboardButton()->accessibleName(),
             Translator::translate(QStringLiteral("back_to_dashboard")));
    page->backButton()->click();
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/dashboard")});

    // Opened alone on the stack: only the dashboard is left to go to.
    window.navigation()->replaceAll(QStringLiteral("/ecommerce/master_tests"));
    // The earlier frame and page belong to an entry that has left the stack, so both are looked up
    // again.
    frame = qobject_cast<MyLayout *>(window.pages()->currentWidget());
    QVERIFY(frame);
    page = frame->findChild<NotFoundPage *>();
    // With a single entry there is nothing to go back to, and the page has no back button at all.
    QVERIFY(page && !page->backButton());
    page->dashboardButton()->click();
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/dashboard")});
}

void TestShell::visitorAtAnUnknownAddressSignsIn() {
    // myUser stays set from init(); the flag alone makes this a visitor.
    isLoggedIn = false;
    MyApp window;
    window.navigation()->open(QStringLiteral("/apps/operations/workspaces"));
    QCOMPARE(window.navigation()->current()->path(), QStringLiteral("/auth/login"));
    QVERIFY(!qobject_cast<MyLayout *>(window.pages()->currentWidget()));
}

void TestShell::closedPagesDropTheirWidgets() {
    MyApp window;
    window.navigation()->open(QStringLiteral("/nowhere"));
    // QPointer becomes null when the widget is destroyed, which is how the check below can tell
    // without touching freed memory.
    QPointer<QWidget> page = window.pages()->currentWidget();
    // The dashboard from the start and the page just opened.
    QCOMPARE(window.pages()->count(), 2);
    QVERIFY(window.navigation()->pop());
    // The removed widget may still be waiting for its deferred deletion until this call.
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
    window.navigation()->open(QStringLiteral("/my_account"));
    ActivitySessionHelper::logout(true);
    QCOMPARE(paths(*window.navigation()), (QStringList{"/dashboard", "/my_account", "/auth/login"}));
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
    // Written before logging out, so that one entry that must vanish and one that must stay are
    // both present.
    QCoro::waitFor(
        database->writeData<QString>(Env::tokenBox(), QStringLiteral("t-1"), Env::tarvexUserToken()));
    QCoro::waitFor(
        database->writeData<QString>(Env::downloadsBox(), QStringLiteral("kept"), QStringLiteral("d1")));

    MyApp window;
    window.navigation()->open(QStringLiteral("/my_account"));
    QPointer<Probe> controller = ControllerRegistry::instance().put<Probe>();
    LayoutController::logout();
    QCOMPARE(paths(*window.navigation()), QStringList{QStringLiteral("/auth/login")});
    QVERIFY(!isLoggedIn);
    QVERIFY(myUser); // kept until the next sign-in
    // Disposal and emptying the boxes may finish only after logout() has returned, so these checks
    // poll while events run. The stack and the flag above are checked directly and must have
    // changed by then.
    QTRY_VERIFY(!controller);
    QTRY_VERIFY(!QCoro::waitFor(database->readData<QString>(Env::tokenBox(), Env::tarvexUserToken())));
    // Read only once the token is gone, so the entry is not found merely because clearing had yet
    // to begin.
    QCOMPARE(QCoro::waitFor(database->readData<QString>(Env::downloadsBox(), QStringLiteral("d1"))),
             std::optional<QString>(QStringLiteral("kept")));
}

// The system asks for French: the first page, built at start, is in French
// (here the profile form of a user who has not completed the account).
void TestShell::firstPageSpeaksTheStartLanguage() {
    UserModel stored = *completeUser();
    stored.imageUrl = std::nullopt;
    auto local = serviceLocator().get<SignInLocalDataSource>();
    // The user and the sign-in status go to local storage, and everything in memory is dropped
    // below. The start that follows can learn of the user only from what was stored.
    QCoro::waitFor(local->saveUserData(stored));
    QCoro::waitFor(local->changeAuthStatus());
    serviceLocator().reset();
    isLoggedIn = false;
    myUser.reset();

    AppStartup::Options options;
    options.dependencies = m_overrides;
    options.locales = {QLocale(QLocale::French, QLocale::France)};
    QPointer<MyApp> window = QCoro::waitFor(AppStartup::run(options));
    QVERIFY(window);
    QCOMPARE(ThemeCustomizer::instance().currentLanguage.code(), QStringLiteral("fr"));
    QCOMPARE(window->navigation()->current()->path(), QStringLiteral("/complete_account_data"));
    auto *page = window->pages()->currentWidget()->findChild<CompleteAccountDataPage *>();
    QVERIFY(page);
    QStringList texts;
    for (const MyText *text : page->findChildren<MyText *>())
        texts << text->text();
    const QString title = Translator::translate(QStringLiteral("complete_your_data"));
    // Without this check, a title that is just the key in readable form could match the page too
    // and pass for a translation.
    QVERIFY(title != Translator::readableForm(QStringLiteral("complete_your_data")));
    // On failure the message lists every text found on the page, separated by bars.
    QVERIFY2(texts.contains(title), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(Translator::translate(QStringLiteral("save"))));

    // The window outlives run() and is deleted here, before the look is reset, so no open page
    // reacts to the change.
    delete window;
    ThemeCustomizer::setAppNotifier(nullptr);
    pagelook::apply(pagelook::looks[0]);
    LocalStorage::reset();
}

void TestShell::framePopupsAndDrawer_data() {
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("wide");
    // Three looks in two widths give six rows. The values are streamed in the order of the
    // columns, look first and then wide.
    for (int look = 0; look < 3; ++look) {
        for (const bool wide : {true, false})
            QTest::addRow("%s-%s", pagelook::looks[look].name, wide ? "wide" : "xs") << look << wide;
    }
}

// The real window in each look: the notifications pop-up, then on wide
// windows a condensed group's pop-up and on extra small ones the open
// drawer; each inside the window, each written out as a picture.
void TestShell::framePopupsAndDrawer() {
    QFETCH(int, look);
    QFETCH(bool, wide);
    AppFonts::load();
    // Applied before the window is built, so its widgets are created in this look.
    pagelook::apply(pagelook::looks[look]);
    myUser->userName = QStringLiteral("Al");
    // The row's tag becomes part of each picture's name, so the rows do not overwrite each other's
    // files.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    MyApp window;
    window.resize(wide ? QSize(1280, 800) : QSize(420, 760));
    window.show();
    // The clicks below and the visibility check in menuNamed() need a window that is really on
    // show.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *frame = qobject_cast<MyLayout *>(window.pages()->currentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->isMobile(), !wide);

    CustomPopupMenu *bell = menuNamed(frame, QStringLiteral("Notifications"));
    QVERIFY(bell);
    QTest::mouseClick(bell, Qt::LeftButton);
    QVERIFY(bell->isOpen() && insideWindow(bell->content()));
    snapshot(&window, QStringLiteral("notifications-") + tag);
    bell->close();

    if (wide) {
        ThemeCustomizer::toggleLeftBarCondensed();
        // The width is polled because the bar need not reach its new size at once.
        QTRY_COMPARE(frame->leftBar()->width(), LeftBar::condensedWidth);
        CustomPopupMenu *group =
            menuNamed(frame->leftBar(), Translator::translate(QStringLiteral("Workspaces")));
        QVERIFY(group);
        QTest::mouseClick(group, Qt::LeftButton);
        QVERIFY(group->isOpen() && insideWindow(group->content()));
        snapshot(&window, QStringLiteral("condensed-group-") + tag);
        group->close();
        // The condensed state is held outside the window, so it is switched back for the rows that
        // follow.
        ThemeCustomizer::toggleLeftBarCondensed();
        QTRY_COMPARE(frame->leftBar()->width(), LeftBar::fullWidth);
    } else {
        auto *button = frame->mobileAppBar()->findChild<QToolButton *>(QStringLiteral("drawerButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(frame->drawer()->isOpen() && insideWindow(frame->drawer()->bar()));
        snapshot(&window, QStringLiteral("drawer-") + tag);
    }
    pagelook::apply(pagelook::looks[0]);
}

// Supplies main() with a QApplication. The moc file included below is needed because classes with
// Q_OBJECT are defined in this source file.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
