#include "config/di/ConfigureDependencies.h"

#include "config/di/RegisterModule.h"
#include "config/di/ServiceLocator.h"
#include "config/env/Env.h"
#include "config/helpers/ActivitySessionHelper.h"
#include "config/helpers/StorageHelper.h"
#include "config/http_modules/TarvexAssetHttpModule.h"
#include "config/http_modules/TarvexProHttpModule.h"
#include "config/http_modules/TarvexProLogModule.h"
#include "core/log/ConsoleLogger.h"

namespace {

// Gives the supplied store, or a default one when the pointer is null. Nothing is awaited here; it
// is a coroutine because registerSingletonAsync expects a builder that returns a task. The
// by-value parameter lives in the coroutine's own frame.
QCoro::Task<std::shared_ptr<QSettings>> openPreferences(std::shared_ptr<QSettings> preferences) {
    if (!preferences)
        preferences = RegisterModule::preferences();
    co_return preferences;
}

} // namespace

QCoro::Task<void> configureDependencies(ServiceLocator &locator, DependencyOverrides overrides) {
    ServiceLocator *sl = &locator;

    // 1. The preferences store, awaited here. (The builder is named first: see
    // CODING_GUIDELINES.md on temporaries in co_await expressions.)
    std::function<QCoro::Task<std::shared_ptr<QSettings>>()> preferences =
        [settings = overrides.preferences] { return openPreferences(settings); };
    co_await sl->registerSingletonAsync<QSettings>(preferences);

    // 2. A new asset module, with its own client, at every lookup.
    sl->registerFactory<TarvexAssetHttpModule>(
        [sl] { return std::make_shared<TarvexAssetHttpModule>(sl->get<TarvexProLogModule>()); });

    // 16. The console logger.
    sl->registerSingleton<ConsoleLogger>(RegisterModule::logger());

    // 17. The box store; creating it starts its initialisation.
    sl->registerSingleton<TarvexProDatabaseModule>(
        std::make_shared<TarvexProDatabaseModule>(sl->get<ConsoleLogger>(), overrides.database));

    // 20. Uploads.
    sl->registerLazySingleton<StorageHelper>([] { return RegisterModule::storageHelper(); });

    // 23. The platform server's module; creating it adds the token step to
    // the main client once.
    sl->registerLazySingleton<TarvexProHttpModule>([sl] {
        return std::make_shared<TarvexProHttpModule>(
            sl->get<HttpClient>(), sl->get<TarvexProDatabaseModule>(), sl->get<TarvexProLogModule>(),
            [](bool isPrompted) { ActivitySessionHelper::logout(isPrompted); });
    });

    // 24. The log module.
    sl->registerLazySingleton<TarvexProLogModule>(
        [sl] { return std::make_shared<TarvexProLogModule>(sl->get<ConsoleLogger>()); });

    // 25. The base URL text.
    sl->registerFactory<QString>([] { return std::make_shared<QString>(Env::baseUrl()); },
                                 QStringLiteral("BaseUrl"));

    // 26. The main HTTP client.
    sl->registerSingleton<HttpClient>(
        RegisterModule::httpClient(*sl->get<QString>(QStringLiteral("BaseUrl")), sl->get<ConsoleLogger>()));
}
