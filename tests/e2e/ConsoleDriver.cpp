/*
 * Builds start-up options that keep a test console's preferences and store in one folder, points
 * the console at a local server process, and then works the window with simulated keys and clicks.
 * Steps that need an answer wait for a visible change in the widgets, and give back null or false
 * instead of failing the test, so the caller has to check. signIn() is reachCodeStage() followed
 * by typeCode(). Because much of the console's state is global to the process, resetConsole() has
 * to run between consoles, after the window is deleted.
 */
#include "ConsoleDriver.h"

#include "ServerProcess.h"

#include "AnsweringDialogs.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/navigation/NavigationService.h"
#include "core/services/LocalStorage.h"
#include "records/user/UserModel.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PageStackView.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/views/account/AccountPage.h"
#include "ui/views/auth/fields/OtpPinField.h"
#include "ui/views/auth/fields/PhonePickerField.h"
#include "ui/views/auth/pages/LoginPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

namespace ConsoleDriver {

namespace {
constexpr int kServerAnswerMs = 10000;
} // namespace

std::unique_ptr<ServerProcess> startServer() {
    auto server = std::make_unique<ServerProcess>();
    // The addresses change only for a server that is ready. The caller gets the object either way
    // and has to check isReady() before starting the console.
    if (server->isReady()) {
        Env::overrideBaseUrl(server->url());
        Env::overrideAssetUrl(server->url());
    }
    return server;
}

DependencyOverrides dependencies(const QString &folder, std::shared_ptr<KeyStore> keyStore,
                                 std::optional<QString> pickedFile) {
    DependencyOverrides overrides;
    overrides.preferences =
        std::make_shared<QSettings>(QDir(folder).filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = QDir(folder).filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::move(keyStore);
    // The factory keeps its own copy of the path, so it can run long after this function has
    // returned.
    overrides.fileDialogs = [pickedFile] { return std::make_shared<AnsweringDialogs>(pickedFile); };
    return overrides;
}

AppStartup::Options startOptions(const QString &folder, std::shared_ptr<KeyStore> keyStore,
                                 std::optional<QString> pickedFile) {
    AppStartup::Options options;
    options.dependencies = dependencies(folder, std::move(keyStore), std::move(pickedFile));
    options.locales = {QLocale(QLocale::English, QLocale::UnitedStates)};
    return options;
}

// Controllers are cleared first, and deletions pending through deleteLater() are then run at once,
// so those objects are gone before the services are reset.
void resetConsole() {
    ControllerRegistry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    serviceLocator().reset();
    LocalStorage::reset();
    isLoggedIn = false;
    myUser.reset();
}

MyLayout *frameOf(MyApp &window) {
    return qobject_cast<MyLayout *>(window.pages()->currentWidget());
}

LoginPage *reachCodeStage(MyApp &window, const QString &number) {
    auto *page = qobject_cast<LoginPage *>(window.pages()->currentWidget());
    if (!page)
        return nullptr;
    QTest::keyClicks(page->phoneField()->numberEdit(), number);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // otpField() is null until the page asks for the code, so a refused number ends here as a
    // time-out.
    if (!QTest::qWaitFor([&] { return page->otpField() != nullptr; }, kServerAnswerMs))
        return nullptr;
    return page;
}

void typeCode(LoginPage *page, const char *code) {
    // Reads exactly six characters, so the code must have at least that many. Each goes to the
    // cell of its own index, whichever cell has the focus.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(page->otpField()->cell(i), code[i]);
}

bool signIn(MyApp &window, const QString &number) {
    LoginPage *page = reachCodeStage(window, number);
    if (!page)
        return false;
    typeCode(page, ServerProcess::kCode);
    // Any path other than the login page's counts as signed in.
    return QTest::qWaitFor(
        [&] { return window.navigation()->current()->path() != QStringLiteral("/auth/login"); },
        kServerAnswerMs);
}

bool pressMenuEntry(MyLayout *frame, const QString &menuName, const QString &entry) {
    // A null frame is accepted, so the result of frameOf() can be passed straight in.
    auto *menu = frame ? frame->topBar()->findChild<CustomPopupMenu *>(menuName) : nullptr;
    if (!menu)
        return false;
    // The menu has to open within the click itself, as nothing waits before isOpen() is read.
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

MyButton *changeUserName(AccountPage *account, const QString &name) {
    MyFieldEditor *editor = account->userNameEditor();
    QTest::mouseClick(editor->editButton(), Qt::LeftButton);
    if (!editor->isEditing())
        return nullptr;
    // keyClicks() inserts into the text already there, so the old name has to go first.
    editor->field()->clear();
    QTest::keyClicks(editor->field(), name);
    QTest::keyClick(editor->field(), Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return account->saveSection() != nullptr; }))
        return nullptr;
    return account->saveSection()->findChild<MyButton *>(QStringLiteral("submit"));
}

void saveScreenshot(QWidget *window, const QString &name, int settleMs) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // qWait() keeps the event loop running, so animations and downloads go on during the pause.
    if (settleMs > 0)
        QTest::qWait(settleMs);
    window->grab().save(folder + QStringLiteral("/%1.png").arg(name));
}

} // namespace ConsoleDriver
