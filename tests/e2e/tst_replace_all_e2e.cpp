// A dashboard reached by replacing every page (Submit on My Account) stays
// alive, through the console's real start-up and window against txp-server:
// the top bar's theme and language switches rebuild it, and its "View All"
// links open their lists.
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "config/di/ServiceLocator.h"
#include "config/env/Env.h"
#include "config/helpers/FileDialogs.h"
#include "config/session/Session.h"
#include "controllers/ControllerRegistry.h"
#include "controllers/dashboard/DashboardController.h"
#include "dashboard_app/AppStartup.h"
#include "dashboard_app/MyApp.h"
#include "dashboard_app/PageStackView.h"
#include "helpers/services/LocalStorage.h"
#include "helpers/services/NavigationService.h"
#include "helpers/theme/settings/ThemeCustomizer.h"
#include "models/user/UserModel.h"
#include "views/account/AccountPage.h"
#include "views/auth/fields/OtpPinField.h"
#include "views/auth/fields/PhonePickerField.h"
#include "views/auth/pages/LoginPage.h"
#include "views/dashboard/DashboardPage.h"
#include "views/layouts/MyLayout.h"
#include "views/layouts/TopBar.h"
#include "widgets/buttons/MyButton.h"
#include "widgets/feedback/CustomPopupMenu.h"
#include "widgets/field_editor/MyFieldEditor.h"
#include "widgets/text/MyText.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The demo administrator's number as the login page takes it (after +20).
const QString kAdministrator = QStringLiteral("1000000001");

class DismissedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

MyLayout *frameOf(MyApp &window) {
    return qobject_cast<MyLayout *>(window.pages()->currentWidget());
}

DashboardPage *dashboardOf(MyApp &window) {
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<DashboardPage *>() : nullptr;
}

// Opens a top-bar menu and presses its entry of that accessible name.
bool pressMenuEntry(MyLayout *frame, const QString &menuName, const QString &entry) {
    auto *menu = frame ? frame->topBar()->findChild<CustomPopupMenu *>(menuName) : nullptr;
    if (!menu)
        return false;
    QTest::mouseClick(menu, Qt::LeftButton);
    if (!menu->isOpen() || !menu->content())
        return false;
    for (auto *button : menu->content()->findChildren<QPushButton *>()) {
        if (button->accessibleName() == entry || button->text() == entry) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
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

// A picture of the real window for a person to look at, beside the test program.
void snapshot(QWidget *window, const QString &name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/%1.png").arg(name));
}

} // namespace

class TestReplaceAllEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void dashboardFollowsThemeAndLanguageAfterSubmitOnMyAccount();

private:
    bool signIn();

    std::unique_ptr<ServerProcess> m_server;
    QTemporaryDir m_dir;
    QPointer<MyApp> m_window;
};

void TestReplaceAllEndToEnd::initTestCase() {
    m_server = std::make_unique<ServerProcess>();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    Env::overrideBaseUrl(m_server->url());
    Env::overrideAssetUrl(m_server->url());
}

void TestReplaceAllEndToEnd::cleanup() {
    delete m_window;
    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    serviceLocator().reset();
    LocalStorage::reset();
    isLoggedIn = false;
    myUser.reset();
}

bool TestReplaceAllEndToEnd::signIn() {
    auto *page = qobject_cast<LoginPage *>(m_window->pages()->currentWidget());
    if (!page)
        return false;
    QTest::keyClicks(page->phoneField()->numberEdit(), kAdministrator);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return page->otpField() != nullptr; }, 10000))
        return false;
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(page->otpField()->cell(i), ServerProcess::kCode[i]);
    return QTest::qWaitFor(
        [&] { return m_window->navigation()->current()->path() == QStringLiteral("/dashboard"); }, 10000);
}

void TestReplaceAllEndToEnd::dashboardFollowsThemeAndLanguageAfterSubmitOnMyAccount() {
    AppStartup::Options options;
    options.dependencies.preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    options.dependencies.database.folder = m_dir.filePath(QStringLiteral("store"));
    options.dependencies.database.keyStore = std::make_shared<MemoryKeyStore>();
    options.dependencies.fileDialogs = [] { return std::make_shared<DismissedDialogs>(); };
    options.locales = {QLocale(QLocale::English, QLocale::UnitedStates)};
    m_window = QCoro::waitFor(AppStartup::run(options));
    QVERIFY(m_window);
    m_window->resize(1280, 800);
    QVERIFY(signIn());

    // My Account over the dashboard; a changed name is submitted, which
    // replaces every page by a new dashboard.
    QVERIFY(pressMenuEntry(frameOf(*m_window), QStringLiteral("accountMenu"), QStringLiteral("My Account")));
    QTRY_COMPARE(m_window->navigation()->current()->path(), QStringLiteral("/my_account"));
    QCOMPARE(m_window->navigation()->stack().size(), std::size_t(2));
    auto *account = frameOf(*m_window)->findChild<AccountPage *>();
    QVERIFY(account);
    MyFieldEditor *name = account->userNameEditor();
    QTest::mouseClick(name->editButton(), Qt::LeftButton);
    QVERIFY(name->isEditing());
    name->field()->clear();
    QTest::keyClicks(name->field(), QStringLiteral("Demo Admin"));
    QTest::keyClick(name->field(), Qt::Key_Return);
    QTRY_VERIFY(account->saveSection());
    auto *submit = account->saveSection()->findChild<MyButton *>(QStringLiteral("submit"));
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

    snapshot(m_window, QStringLiteral("dashboard-after-replace-all-dark-french"));

    // "View All" of the customers opens the workspaces list.
    QTest::mouseClick(viewAll, Qt::LeftButton);
    QTRY_COMPARE(m_window->navigation()->current()->path(), QStringLiteral("/operations/workspaces"));
    QCOMPARE(m_window->navigation()->stack().size(), std::size_t(2));

    // Back to English and light for whoever runs next in this process.
    ThemeCustomizer::setTheme(ThemeMode::light);
    QCoro::waitFor(ThemeCustomizer::changeLanguage(Language::getLanguageFromCode(QStringLiteral("en"))));
}

QTEST_MAIN(TestReplaceAllEndToEnd)
#include "tst_replace_all_e2e.moc"
