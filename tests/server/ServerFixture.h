/*
 * Builds the console's data layer by hand for a test and connects it to one server. Calls go from
 * a repository through its remote data source to the main HTTP module, and all repositories share
 * that module, so a sign-in through signIn serves the others too. The database, its key store and
 * the log are local to the fixture, while file and folder choices come from queues that the test
 * fills first. The server must be ready before construction, because its URL is read there.
 */
#pragma once

// The console's real HTTP modules and repositories, pointed at a running
// txp-server and signed in as the demo administrator through the sign-in
// repository itself.

#include "LogCapture.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "core/config/env/Env.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileStorageHelper.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/http_modules/TarvexProHttpModule.h"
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
#include "core/failures/Result.h"
#include "core/network/http/CancelToken.h"
#include "core/network/http/HttpClient.h"

#include <QCoroTask>
#include <QQueue>
#include <QTemporaryDir>

#include <memory>

namespace servertest {

// Blocks the test until the coroutine ends, while an event loop keeps running so that network
// replies can arrive. The task is taken by value and moved on, because it has a single owner.
template <typename T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Folder and file choices queued by the test.
class QueuedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override {
        // An empty queue answers like a cancelled dialog, with no value, so a test that forgets to
        // queue a file does not hang. Entries are used up in the order they were queued.
        co_return files.isEmpty() ? std::optional<QString>() : files.dequeue();
    }
    QCoro::Task<std::optional<QString>> pickFolder() override {
        co_return folders.isEmpty() ? std::optional<QString>() : folders.dequeue();
    }
    QQueue<std::optional<QString>> files;
    QQueue<std::optional<QString>> folders;
};

class ServerFixture {
public:
    static constexpr const char *kAdministratorPhone = "01000000001";
    static constexpr const char *kIncompletePhone = "01000000002";

    explicit ServerFixture(ServerProcess &server) {
        // Both addresses are overridden before any module is built, so that none can be
        // constructed with the default ones. The asset module is given no URL of its own below.
        Env::overrideBaseUrl(server.url());
        Env::overrideAssetUrl(server.url());
        capture = std::make_unique<LogCapture>(logger);
        TarvexProDatabaseModule::Settings settings;
        // The store lies inside the temporary directory, so each fixture starts with an empty
        // database and shares nothing with another one.
        settings.folder = dir.filePath(QStringLiteral("store"));
        settings.keyStore = std::make_shared<MemoryKeyStore>();
        database = std::make_shared<TarvexProDatabaseModule>(logger, settings);
        auto client = HttpClient::init(HttpSetting{server.url(), HttpTimeout{30000, 30000, 60000}}, logger);
        // The callback holds a pointer to this fixture, so the module must not report a session
        // end after the fixture is gone. The flag it receives is ignored; only the number of calls
        // is counted.
        mainModule =
            std::make_shared<TarvexProHttpModule>(client, database, log, [this](bool) { ++sessionEnds; });
        assetModule = std::make_shared<TarvexAssetHttpModule>(log);
        storage = std::make_shared<MobileStorageHelper>(assetModule);
        excel = std::make_shared<MobileExcelHelper>(mainModule, dialogs);
        auto local = std::make_shared<SignInLocalDataSource>(database);
        local->registerModelAdapters();
        signIn = std::make_shared<SignInRepository>(
            std::make_shared<SignInRemoteDataSource>(mainModule, assetModule), local, storage);
        workspaces = std::make_shared<SetupWorkspaceRepository>(
            std::make_shared<SetupWorkspaceRemoteDataSource>(mainModule, QStringLiteral("WorkSpaceID")),
            storage);
        priceLists = std::make_shared<PriceListsRepository>(
            std::make_shared<PriceListsRemoteDataSource>(mainModule), excel);
        masterTests = std::make_shared<MasterTestRepository>(
            std::make_shared<MasterTestRemoteDataSource>(mainModule), excel);
        platformUsers = std::make_shared<PlatformUserRepository>(
            std::make_shared<PlatformUserRemoteDataSource>(mainModule));
        orders = std::make_shared<OrdersRepository>(std::make_shared<OrdersRemoteDataSource>(mainModule));
    }
    // A copy would share the modules, yet their callback would still count in the first fixture's
    // sessionEnds.
    ServerFixture(const ServerFixture &) = delete;
    ServerFixture &operator=(const ServerFixture &) = delete;

    // Signs in through the console's own three steps; the failure message,
    // or empty on success.
    QString signInAs(const QString &phone) {
        QVariantMap request{{QStringLiteral("phoneNumber"), phone}, {QStringLiteral("countryCode"), 20}};
        const auto user = await(signIn->signIn(request));
        if (user.isFailure())
            return user.failure().message;
        // Neither this step nor the next takes the phone number, so both depend on the signIn call
        // just made on the same repository. The first failure ends the sequence with its message.
        const auto sent = await(signIn->sendOtp());
        if (sent.isFailure())
            return sent.failure().message;
        const auto verified = await(signIn->verifyOtp(QString::fromLatin1(ServerProcess::kCode)));
        if (verified.isFailure())
            return verified.failure().message;
        // Set only after all three steps succeed; a failed attempt leaves the user of an earlier
        // sign-in in place.
        signedInUser = verified.value();
        return QString();
    }

    // Declared first and therefore destroyed last, so the folder is removed after the members that
    // keep files in it.
    QTemporaryDir dir;
    std::shared_ptr<ConsoleLogger> logger = std::make_shared<ConsoleLogger>();
    std::unique_ptr<LogCapture> capture;
    std::shared_ptr<Log> log = std::make_shared<Log>(logger);
    std::shared_ptr<TarvexProDatabaseModule> database;
    std::shared_ptr<TarvexProHttpModule> mainModule;
    std::shared_ptr<TarvexAssetHttpModule> assetModule;
    std::shared_ptr<QueuedDialogs> dialogs = std::make_shared<QueuedDialogs>();
    std::shared_ptr<MobileStorageHelper> storage;
    std::shared_ptr<MobileExcelHelper> excel;
    std::shared_ptr<SignInRepository> signIn;
    std::shared_ptr<SetupWorkspaceRepository> workspaces;
    std::shared_ptr<PriceListsRepository> priceLists;
    std::shared_ptr<MasterTestRepository> masterTests;
    std::shared_ptr<PlatformUserRepository> platformUsers;
    std::shared_ptr<OrdersRepository> orders;
    // Counts up over the whole life of the fixture and is not reset by signInAs, so compare it
    // with a value read beforehand.
    int sessionEnds = 0;
    std::optional<UserModel> signedInUser;
};

} // namespace servertest
