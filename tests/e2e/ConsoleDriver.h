#pragma once

// Drives the console's real window as a person would, against a running
// txp-server: start-up options, signing in through the login page, the top
// bar's menus, and pictures of the window.

#include "core/config/di/ConfigureDependencies.h"
#include "ui/app/AppStartup.h"

#include <QString>

#include <memory>
#include <optional>

class AccountPage;
class KeyStore;
class LoginPage;
class MyApp;
class MyButton;
class MyLayout;
class QWidget;
class ServerProcess;

namespace ConsoleDriver {

// The demo administrator's number as the login page takes it (after +20).
inline const QString kAdministrator = QStringLiteral("1000000001");

// A server with the demo data; once it is ready the console talks to it.
std::unique_ptr<ServerProcess> startServer();

// Preferences and store in the folder, file dialogs that answer with
// pickedFile (or are dismissed); a null key store means the desktop keychain.
DependencyOverrides dependencies(const QString &folder, std::shared_ptr<KeyStore> keyStore,
                                 std::optional<QString> pickedFile = std::nullopt);
// The same for the whole start-up, on an English (United States) system.
AppStartup::Options startOptions(const QString &folder, std::shared_ptr<KeyStore> keyStore,
                                 std::optional<QString> pickedFile = std::nullopt);

// Forgets the controllers, services, preferences and signed-in user, so
// that the next test starts over.
void resetConsole();

// The frame around the current page, or null when the page has none.
MyLayout *frameOf(MyApp &window);

// Types the number on the login page and submits it; the page once it asks
// for the code, or null.
LoginPage *reachCodeStage(MyApp &window, const QString &number);
// Types a six-digit code into the code cells.
void typeCode(LoginPage *page, const char *code);
// Signs in with the server's code; true once the login page has given way
// to another page.
bool signIn(MyApp &window, const QString &number);

// Opens a top-bar menu and presses its entry of that accessible name.
bool pressMenuEntry(MyLayout *frame, const QString &menuName, const QString &entry);

// Edits the user name on My Account; the submit button that then shows, or null.
MyButton *changeUserName(AccountPage *account, const QString &name);

// A picture of the real window for a person to look at, in "screenshots"
// beside the test program, after settleMs for network pictures and fades.
void saveScreenshot(QWidget *window, const QString &name, int settleMs = 0);

} // namespace ConsoleDriver
