// Entry point: prepares the preferences, the styles, the registry, the
// language and the session, then shows the application window.
#include "core/async/Detached.h"
#include "core/config/env/Env.h"
#include "core/failures/Result.h"
#include "core/log/ConsoleLogger.h"
#include "core/memory/AllocatorTuning.h"
#include "ui/app/AppStartup.h"
#include "ui/kit/PressableAccessible.h"
#include "ui/kit/buttons/ButtonAccessible.h"
#include "ui/kit/dialogs/QtFileDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

// The system's preferred languages, most preferred first.
QList<QLocale> systemLocales() {
    QList<QLocale> locales;
    for (const auto &name : QLocale::system().uiLanguages())
        locales.append(QLocale(name));
    return locales;
}

// The options are taken by value so that the coroutine owns them while it is suspended. An
// exception from start-up stops here and becomes one fatal line on the error output.
QCoro::Task<void> startUpOrExit(AppStartup::Options options) {
    try {
        options.dependencies.fileDialogs = [] { return std::make_shared<QtFileDialogs>(); };
        options.locales = systemLocales();
        co_await AppStartup::run(std::move(options));
    } catch (...) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(ConsoleLogger::formatLine(LogType::fatal, QStringLiteral("Start-up failed: ") +
                                                                     errorText(std::current_exception()))));
        // Asks the running event loop to end with status 1, so main() still gets to
        // AppStartup::finish().
        QCoreApplication::exit(1);
    }
}

void nameApplication() {
    // Qt builds its default settings and data locations from these names, so changing one moves
    // those places.
    QCoreApplication::setOrganizationName(QStringLiteral("TXP"));
    QCoreApplication::setApplicationName(QStringLiteral("TXP-Admin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TXP_VERSION));
}

// Reads the command line before any window system is needed, so --help and
// --version work without a display. Exits on --help, --version and errors.
AppStartup::Options parseCommandLine(int argc, char **argv) {
    // Only one application object may exist at a time. This one is local, so it is gone before
    // main() creates the QApplication.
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
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the first painted window as a PNG picture in FILE, print where its fonts "
                       "and language texts came from, then exit (a self-check of an installed copy)."),
        QStringLiteral("FILE"));
    parser.addOptions({baseUrl, assetUrl, exitAfterFirstPaint, screenshot});
    parser.process(probe);

    // Pairs each address option with the function that stores it, so both go through the same
    // check; an option not given leaves its address untouched.
    for (const auto &[option, apply] :
         {std::pair{&baseUrl, &Env::overrideBaseUrl}, std::pair{&assetUrl, &Env::overrideAssetUrl}}) {
        if (!parser.isSet(*option))
            continue;
        const QUrl url(parser.value(*option), QUrl::StrictMode);
        // A relative address has no scheme and is refused. So is a bare host and port, because the
        // part before the colon is read as the scheme.
        if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) {
            std::fprintf(stderr, "Not an http or https address: %s\n", qPrintable(parser.value(*option)));
            // Status 2 tells a bad address apart from a failed start-up, which exits with 1.
            std::exit(2);
        }
        // The text is passed on as it was typed; the parsed form serves only the check.
        apply(parser.value(*option));
    }
    AppStartup::Options options;
    options.exitAfterFirstPaint = parser.isSet(exitAfterFirstPaint);
    // Without the option the value is an empty string, so the path stays empty.
    options.screenshotPath = parser.value(screenshot);
    return options;
}

} // namespace

int main(int argc, char **argv) {
    AllocatorTuning::keepFreesFromStallingLaterAllocations();
    AppStartup::Options options = parseCommandLine(argc, argv);
    QApplication app(argc, argv);
    // Before any window: every button's accessible actions click it, and
    // what else takes clicks is pressed by them as by a click.
    ButtonAccessible::install();
    PressableAccessible::install();
    nameApplication();
    // A QCoro task starts at once: its code up to the first real suspension runs here, and what
    // follows needs the event loop started below.
    startDetached(startUpOrExit(std::move(options)), QStringLiteral("Starting up"));
    const int status = app.exec();
    // Runs after the event loop has ended but while the application object still exists, as that
    // is destroyed when main() returns.
    AppStartup::finish();
    return status;
}
