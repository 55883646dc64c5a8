/*
 * Fills a ServiceLocator and decides how long each service lives. Factories and lazy singletons
 * only store a lambda, so they may refer to services registered further down. Eager singletons are
 * built on the spot and need their dependencies in place, which is why the logger comes before the
 * box store, the store before the local data sources, and the base URL before the HTTP client.
 * Lookups should wait until the returned task has completed.
 */
#include "core/config/di/ConfigureDependencies.h"

#include "core/config/di/RegisterModule.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/helpers/ActivitySessionHelper.h"
#include "core/config/helpers/ExcelHelper.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/FilePickerHelper.h"
#include "core/config/helpers/StorageHelper.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/config/http_modules/TarvexProLogModule.h"
#include "core/data/downloads/data_sources/DownloadsLocalDataSource.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/data/master_test_data/data_sources/MasterTestRemoteDataSource.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/data/orders/data_sources/OrdersRemoteDataSource.h"
#include "core/data/orders/repositories/OrdersRepository.h"
#include "core/data/platform_users/data_sources/PlatformUserRemoteDataSource.h"
#include "core/data/platform_users/repositories/PlatformUserRepository.h"
#include "core/data/price_lists/data_sources/PriceListsRemoteDataSource.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/log/ConsoleLogger.h"

#include <stdexcept>

namespace {

// A supplied store wins; a null one is replaced by the default. It is a coroutine only to fit
// registerSingletonAsync and never actually suspends.
QCoro::Task<std::shared_ptr<QSettings>> openPreferences(std::shared_ptr<QSettings> preferences) {
    if (!preferences)
        preferences = RegisterModule::preferences();
    co_return preferences;
}

// Called from the lazy builders, so the error appears at the first lookup of ExcelHelper or
// FilePickerHelper, not while the registry is filled. A program without dialogs can therefore
// start, as long as it needs neither helper.
std::shared_ptr<FileDialogs> fileDialogsFrom(const DependencyOverrides &overrides) {
    if (!overrides.fileDialogs)
        throw std::logic_error("This program has no file dialogs");
    return overrides.fileDialogs();
}

} // namespace

QCoro::Task<void> configureDependencies(ServiceLocator &locator, DependencyOverrides overrides) {
    // The lambdas below copy this pointer, since they are kept in the locator and run after this
    // coroutine's frame is gone.
    ServiceLocator *sl = &locator;

    // 1. The preferences store, awaited here. (The builder is named first: see
    // CODING_GUIDELINES.md on temporaries in co_await expressions.)
    std::function<QCoro::Task<std::shared_ptr<QSettings>>()> preferences =
        [settings = overrides.preferences] { return openPreferences(settings); };
    // Also the first entry to be added, so filling the same locator a second time throws
    // std::logic_error here unless reset() was called in between.
    co_await sl->registerSingletonAsync<QSettings>(preferences);

    // 2. A new asset module, with its own client, at every lookup.
    sl->registerFactory<TarvexAssetHttpModule>(
        [sl] { return std::make_shared<TarvexAssetHttpModule>(sl->get<TarvexProLogModule>()); });

    // 3-15. Remote data sources and repositories: new at every lookup.
    sl->registerFactory<MasterTestRemoteDataSource>(
        [sl] { return std::make_shared<MasterTestRemoteDataSource>(sl->get<TarvexProHttpModule>()); });
    // The data source is new for each repository, while ExcelHelper is one shared instance.
    // Looking it up needs the file dialogs, so without overrides.fileDialogs this lookup throws;
    // the same holds for PriceListsRepository and DownloadsRepository.
    sl->registerFactory<MasterTestRepository>([sl] {
        return std::make_shared<MasterTestRepository>(sl->get<MasterTestRemoteDataSource>(),
                                                      sl->get<ExcelHelper>());
    });
    // The data source is new each time, but the TarvexProHttpModule inside it is the shared lazy
    // singleton of step 23, built by whichever lookup needs it first.
    sl->registerFactory<OrdersRemoteDataSource>(
        [sl] { return std::make_shared<OrdersRemoteDataSource>(sl->get<TarvexProHttpModule>()); });
    sl->registerFactory<OrdersRepository>(
        [sl] { return std::make_shared<OrdersRepository>(sl->get<OrdersRemoteDataSource>()); });
    sl->registerFactory<PlatformUserRemoteDataSource>(
        [sl] { return std::make_shared<PlatformUserRemoteDataSource>(sl->get<TarvexProHttpModule>()); });
    sl->registerFactory<PlatformUserRepository>(
        [sl] { return std::make_shared<PlatformUserRepository>(sl->get<PlatformUserRemoteDataSource>()); });
    sl->registerFactory<PriceListsRemoteDataSource>(
        [sl] { return std::make_shared<PriceListsRemoteDataSource>(sl->get<TarvexProHttpModule>()); });
    sl->registerFactory<PriceListsRepository>([sl] {
        return std::make_shared<PriceListsRepository>(sl->get<PriceListsRemoteDataSource>(),
                                                      sl->get<ExcelHelper>());
    });
    // Combines the shared TarvexProHttpModule with a TarvexAssetHttpModule made for this data
    // source alone, as step 2 is a factory.
    sl->registerFactory<SignInRemoteDataSource>([sl] {
        return std::make_shared<SignInRemoteDataSource>(sl->get<TarvexProHttpModule>(),
                                                        sl->get<TarvexAssetHttpModule>());
    });
    // One lookup can set off a chain: the repository asks for SignInRemoteDataSource, which asks
    // for TarvexProHttpModule, which on first use is built from the client, the box store and the
    // log module. A second lookup makes a new repository and remote source but reuses that module,
    // the local source and the storage helper.
    sl->registerFactory<SignInRepository>([sl] {
        return std::make_shared<SignInRepository>(sl->get<SignInRemoteDataSource>(),
                                                  sl->get<SignInLocalDataSource>(), sl->get<StorageHelper>());
    });
    sl->registerFactory<SetupWorkspaceRemoteDataSource>([sl] {
        return std::make_shared<SetupWorkspaceRemoteDataSource>(sl->get<TarvexProHttpModule>(),
                                                                QStringLiteral("WorkSpaceID"));
    });
    sl->registerFactory<SetupWorkspaceRepository>([sl] {
        return std::make_shared<SetupWorkspaceRepository>(sl->get<SetupWorkspaceRemoteDataSource>(),
                                                          sl->get<StorageHelper>());
    });
    sl->registerFactory<DownloadsRepository>([sl] {
        return std::make_shared<DownloadsRepository>(sl->get<ExcelHelper>(),
                                                     sl->get<DownloadsLocalDataSource>());
    });

    // 16. The console logger.
    sl->registerSingleton<ConsoleLogger>(RegisterModule::logger());

    // 17. The box store; creating it starts its initialisation.
    sl->registerSingleton<TarvexProDatabaseModule>(
        std::make_shared<TarvexProDatabaseModule>(sl->get<ConsoleLogger>(), overrides.database));

    // 18-19. The local data sources; creating them registers the record
    // codecs (user records, then downloads) before anything is read.
    sl->registerSingleton<SignInLocalDataSource>(
        std::make_shared<SignInLocalDataSource>(sl->get<TarvexProDatabaseModule>()));
    // Must stay after the sign-in source, whose creation registers the user codecs first, and
    // after the box store that both receive.
    sl->registerSingleton<DownloadsLocalDataSource>(
        std::make_shared<DownloadsLocalDataSource>(sl->get<TarvexProDatabaseModule>()));

    // 20-22. Helpers.
    sl->registerLazySingleton<StorageHelper>([] { return RegisterModule::storageHelper(); });
    // The overrides are copied into the lambda because the parameter ends with the coroutine.
    // RegisterModule::excelHelper takes its HTTP module from serviceLocator(), not from sl, so a
    // lookup in a separate locator also needs the process-wide one filled.
    sl->registerLazySingleton<ExcelHelper>(
        [overrides] { return RegisterModule::excelHelper(fileDialogsFrom(overrides)); });
    // Calls overrides.fileDialogs() anew, so this helper and ExcelHelper share a dialogs object
    // only if that function returns the same one twice.
    sl->registerLazySingleton<FilePickerHelper>(
        [overrides] { return RegisterModule::filePickerHelper(fileDialogsFrom(overrides)); });

    // 23. The platform server's module; creating it adds the token step to
    // the main client once.
    sl->registerLazySingleton<TarvexProHttpModule>([sl] {
        // HttpClient is registered only in step 26. That works because this runs at the first
        // lookup; made eager at this place, it would throw for the missing client. The logout
        // callback captures nothing, so the module can keep it for any length of time.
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
