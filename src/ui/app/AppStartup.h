#pragma once

#include "core/config/di/ConfigureDependencies.h"

#include <QCoroTask>
#include <QList>
#include <QLocale>

class MyApp;

// The console's start-up steps in their order, from the preferences to the
// shown window. The program runs them once; tests run them in a child
// process to see what a restart opens.
class AppStartup {
public:
    struct Options {
        // Preferences, store folder, keychain and dialogs; empty parts mean
        // the real ones (the program supplies the real dialogs).
        DependencyOverrides dependencies;
        // The system's preferred languages, most preferred first.
        QList<QLocale> locales;
        bool exitAfterFirstPaint = false;
        // Non-empty: save the first painted window there, report what was
        // found, and quit (the packaged copy's self-check).
        QString screenshotPath;
    };

    // The shown window; it deletes itself when closed.
    static QCoro::Task<MyApp *> run(Options options);
    // After the event loop has ended: deletes what the closed window left to
    // delete (its controllers, whose requests end with them), then stops
    // every request, upload and retry still under way, so that no reply,
    // timer or coroutine frame outlives the program.
    static void finish();
};
