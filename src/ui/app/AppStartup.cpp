#include "ui/app/AppStartup.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/session/RestoreSession.h"
#include "core/network/http/HttpActivity.h"
#include "core/services/AppLocalizationsDelegate.h"
#include "core/services/AppNotifier.h"
#include "core/services/LocalStorage.h"
#include "core/settings/ThemeCustomizer.h"
#include "core/utils/FirstPaintProbe.h"
#include "ui/app/FirstWindowShot.h"
#include "ui/app/MyApp.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QApplication>

QCoro::Task<MyApp *> AppStartup::run(Options options) {
    // 1. The interface binding exists: QApplication was made by the caller.
    // 2. Preferences and the stored theme.
    co_await LocalStorage::init(options.dependencies.preferences);
    // 3. Fonts, metrics and the colour sets of the stored mode.
    AppStyle::init();
    // 4. The registry.
    co_await configureDependencies(serviceLocator(), options.dependencies);
    // 5. The language of the settings (English on every start).
    co_await ThemeCustomizer::init();
    // 6-7. The signed-in flag and the stored user (every record codec is
    // registered by now).
    co_await restoreSession(serviceLocator());
    // 8. The notifier, the appearance of the stored mode, and the system's
    // language when the console speaks it, else English.
    auto *notifier = new AppNotifier(qApp);
    AppTheme::follow(notifier);
    AppTheme::updateTheme();
    ThemeCustomizer::setAppNotifier(notifier);
    const AppLocalizationsDelegate localizations(notifier);
    co_await localizations.load(AppLocalizationsDelegate::resolve(options.locales));
    // 9. The window, built in that language: its first page (the dashboard,
    // the sign-in or the profile form) shows the chosen language at once.
    auto *window = new MyApp();
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (options.exitAfterFirstPaint)
        FirstPaintProbe::watch(window);
    else if (!options.screenshotPath.isEmpty())
        FirstWindowShot::watch(window, options.screenshotPath);
    window->show();
    co_return window;
}

void AppStartup::finish() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HttpActivity::stopAll();
    // What the stopped requests' coroutines handed back to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
