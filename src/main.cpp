// Entry point: prepares the preferences, the styles, the registry, the
// language and the session, then shows the application window.
#include "config/di/ConfigureDependencies.h"
#include "config/di/ServiceLocator.h"
#include "config/env/Env.h"
#include "config/session/RestoreSession.h"
#include "config/session/Session.h"
#include "core/failures/Result.h"
#include "core/log/ConsoleLogger.h"
#include "dashboard_app/MyApp.h"
#include "helpers/services/AppLocalizationsDelegate.h"
#include "helpers/services/AppNotifier.h"
#include "helpers/services/LocalStorage.h"
#include "helpers/theme/AppStyle.h"
#include "helpers/theme/AppTheme.h"
#include "helpers/theme/settings/ThemeCustomizer.h"
#include "helpers/utils/FirstPaintProbe.h"
#include "widgets/dialogs/QtFileDialogs.h"
#include "widgets/feedback/TarvexProSnackBar.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

struct StartOptions {
    bool exitAfterFirstPaint = false;
};

// The system's preferred languages, most preferred first.
QList<QLocale> systemLocales() {
    QList<QLocale> locales;
    for (const auto &name : QLocale::system().uiLanguages())
        locales.append(QLocale(name));
    return locales;
}

QCoro::Task<void> startUp(StartOptions options) {
    // 1. The interface binding exists: QApplication was made in main.
    // 2. Preferences and the stored theme.
    co_await LocalStorage::init();
    // 3. Fonts, metrics and the colour sets of the stored mode.
    AppStyle::init();
    // 4. The registry.
    DependencyOverrides dependencies;
    dependencies.fileDialogs = [] { return std::make_shared<QtFileDialogs>(); };
    co_await configureDependencies(serviceLocator(), dependencies);
    // 5. The language of the settings (English on every start).
    co_await ThemeCustomizer::init();
    // 6-7. The signed-in flag and the stored user (every record codec is
    // registered by now).
    co_await restoreSession(serviceLocator());
    // 8. The notifier and the window in the appearance of the stored mode.
    auto *notifier = new AppNotifier(qApp);
    AppTheme::follow(notifier);
    AppTheme::updateTheme();
    auto *window = new MyApp(notifier);
    window->setAttribute(Qt::WA_DeleteOnClose);
    ThemeCustomizer::setAppNotifier(notifier);
    // Controllers report outcomes through the service; they show in this window.
    TarvexProSnackBar::installAsSink(window);
    // The system's language when the console speaks it, else English.
    const AppLocalizationsDelegate localizations(notifier);
    co_await localizations.load(AppLocalizationsDelegate::resolve(systemLocales()));
    if (options.exitAfterFirstPaint)
        FirstPaintProbe::watch(window);
    window->show();
}

QCoro::Task<void> startUpOrExit(StartOptions options) {
    try {
        co_await startUp(options);
    } catch (...) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(ConsoleLogger::formatLine(LogType::fatal, QStringLiteral("Start-up failed: ") +
                                                                     errorText(std::current_exception()))));
        QCoreApplication::exit(1);
    }
}

void nameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("TXP"));
    QCoreApplication::setApplicationName(QStringLiteral("TXP-Admin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TXP_VERSION));
}

// Reads the command line before any window system is needed, so --help and
// --version work without a display. Exits on --help, --version and errors.
StartOptions parseCommandLine(int argc, char **argv) {
    QCoreApplication probe(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("TXP-ADMIN, the administrators' console of the platform."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption baseUrl(
        QStringLiteral("base-url"), QStringLiteral("Address of the platform server."), QStringLiteral("URL"));
    const QCommandLineOption assetUrl(QStringLiteral("asset-url"),
                                      QStringLiteral("Address of the asset and one-time-code service."),
                                      QStringLiteral("URL"));
    const QCommandLineOption exitAfterFirstPaint(
        QStringLiteral("exit-after-first-paint"),
        QStringLiteral("Print the milliseconds from process start to the first painted window, then exit."));
    parser.addOptions({baseUrl, assetUrl, exitAfterFirstPaint});
    parser.process(probe);

    for (const auto &[option, apply] :
         {std::pair{&baseUrl, &Env::overrideBaseUrl}, std::pair{&assetUrl, &Env::overrideAssetUrl}}) {
        if (!parser.isSet(*option))
            continue;
        const QUrl url(parser.value(*option), QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) {
            std::fprintf(stderr, "Not an http or https address: %s\n", qPrintable(parser.value(*option)));
            std::exit(2);
        }
        apply(parser.value(*option));
    }
    StartOptions options;
    options.exitAfterFirstPaint = parser.isSet(exitAfterFirstPaint);
    return options;
}

} // namespace

int main(int argc, char **argv) {
    const StartOptions options = parseCommandLine(argc, argv);
    QApplication app(argc, argv);
    nameApplication();
    [[maybe_unused]] auto starting = startUpOrExit(options);
    return app.exec();
}
