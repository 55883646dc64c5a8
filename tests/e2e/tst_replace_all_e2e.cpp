// A dashboard reached by replacing every page (Submit on My Account) stays
// alive, through the console's real start-up and window against txp-server:
// the top bar's theme and language switches rebuild it, and its "View All"
// links open their lists.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/dashboard/DashboardController.h"
#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "core/navigation/NavigationService.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/account/AccountPage.h"
#include "ui/views/dashboard/DashboardPage.h"
#include "ui/views/operations/workspaces/WorkspacesPage.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;
using ConsoleDriver::pressMenuEntry;

namespace {

DashboardPage *dashboardOf(MyApp &window) {
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<DashboardPage *>() : nullptr;
}

// The shown text of the page with exactly this content (a rebuild leaves
// the old, hidden texts until they are deleted).
MyText *shownText(QWidget *page, const QString &text) {
    for (auto *candidate : page->findChildren<MyText *>()) {
        if (candidate->text() == text && candidate->isVisibleTo(page))
            return candidate;
    }
    return nullptr;
}

} // namespace

class TestReplaceAllEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void dashboardFollowsThemeAndLanguageAfterSubmitOnMyAccount();

private:
    std::unique_ptr<ServerProcess> m_server;
    QTemporaryDir m_dir;
    QPointer<MyApp> m_window;
};

void TestReplaceAllEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
}

void TestReplaceAllEndToEnd::cleanup() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

void TestReplaceAllEndToEnd::dashboardFollowsThemeAndLanguageAfterSubmitOnMyAccount() {
    m_window = QCoro::waitFor(
        AppStartup::run(ConsoleDriver::startOptions(m_dir.path(), std::make_shared<MemoryKeyStore>())));
    QVERIFY(m_window);
    m_window->resize(1280, 800);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
    QCOMPARE(m_window->navigation()->current()->path(), QStringLiteral("/dashboard"));

    // My Account over the dashboard; a changed name is submitted, which
    // replaces every page by a new dashboard.
    QVERIFY(pressMenuEntry(frameOf(*m_window), QStringLiteral("accountMenu"), QStringLiteral("My Account")));
    QTRY_COMPARE(m_window->navigation()->current()->path(), QStringLiteral("/my_account"));
    QCOMPARE(m_window->navigation()->stack().size(), std::size_t(2));
    auto *account = frameOf(*m_window)->findChild<AccountPage *>();
    QVERIFY(account);
    MyButton *submit = ConsoleDriver::changeUserName(account, QStringLiteral("Demo Admin"));
    QVERIFY(submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->navigation()->stack().size() == 1 &&
                                 m_window->navigation()->current()->path() == QStringLiteral("/dashboard"),
                             15000);
    // The pages that were replaced are deleted now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(dashboardOf(*m_window));
    QPointer<DashboardPage> dashboard = dashboardOf(*m_window);
    QVERIFY(dashboard->controller());
    QCOMPARE(ControllerRegistry::instance().find<DashboardController>(), dashboard->controller());

    // Theme: the figures are drawn in the dark theme's text colour.
    const QString figure = QStringLiteral("$12,000");
    MyText::Overrides figureStyle;
    figureStyle.fontWeight = 600;
    QVERIFY(shownText(dashboard, figure));
    const QColor lightText = shownText(dashboard, figure)->textStyle().color;
    QCOMPARE(lightText, MyText::resolveStyle(MyTextType::headlineSmall, figureStyle).color);
    auto *themeSwitch = frameOf(*m_window)->topBar()->findChild<QToolButton *>(QStringLiteral("themeSwitch"));
    QVERIFY(themeSwitch);
    QTest::mouseClick(themeSwitch, Qt::LeftButton);
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::dark);
    const QColor darkText = MyText::resolveStyle(MyTextType::headlineSmall, figureStyle).color;
    QVERIFY(darkText != lightText);
    QTRY_VERIFY(shownText(dashboard, figure) && shownText(dashboard, figure)->textStyle().color == darkText);

    // Language: the title and the links are French.
    const QString french = Language::getLanguageFromCode(QStringLiteral("fr")).languageName;
    QVERIFY(pressMenuEntry(frameOf(*m_window), QStringLiteral("languageSelector"), french));
    QTRY_COMPARE(ThemeCustomizer::instance().currentLanguage.code(), QStringLiteral("fr"));
    QVERIFY(dashboard);
    QTRY_VERIFY(shownText(dashboard, QStringLiteral("Tableau de bord")));
    QCOMPARE(dashboard->accessibleName(), QStringLiteral("Tableau de bord"));
    QTRY_VERIFY(dashboard->findChild<MyButton *>(QStringLiteral("customers_view_all")));
    MyButton *viewAll = nullptr;
    for (auto *button : dashboard->findChildren<MyButton *>(QStringLiteral("customers_view_all"))) {
        if (button->isVisibleTo(dashboard))
            viewAll = button;
    }
    QVERIFY(viewAll);
    QVERIFY2(viewAll->accessibleName().startsWith(QStringLiteral("Tout Afficher")),
             qPrintable(viewAll->accessibleName()));
    // The theme of the page stays dark through the language change.
    QCOMPARE(shownText(dashboard, figure)->textStyle().color, darkText);

    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("dashboard-after-replace-all-dark-french"));

    // "View All" of the customers opens the workspaces list.
    QTest::mouseClick(viewAll, Qt::LeftButton);
    QTRY_COMPARE(m_window->navigation()->current()->path(), QStringLiteral("/operations/workspaces"));
    QCOMPARE(m_window->navigation()->stack().size(), std::size_t(2));
    // The list's first page arrives before the server goes away.
    QTRY_VERIFY(m_window->findChild<WorkspacesPage *>());
    auto *workspaces = m_window->findChild<WorkspacesPage *>();
    QTRY_VERIFY(!workspaces->controller()->loading());

    // Back to English and light for whoever runs next in this process.
    ThemeCustomizer::setTheme(ThemeMode::light);
    QCoro::waitFor(ThemeCustomizer::changeLanguage(Language::getLanguageFromCode(QStringLiteral("en"))));
}

QTEST_MAIN(TestReplaceAllEndToEnd)
#include "tst_replace_all_e2e.moc"
