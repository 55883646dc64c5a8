// The service registry as start-up fills it, and the session as the main
// module sees it: the token header, the cleared token box and the session
// end on a 401 answer.
#include "LogCapture.h"
#include "MemoryKeyStore.h"
#include "ScriptedHttpServer.h"

#include "core/config/di/ConfigureDependencies.h"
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
#include "core/config/session/RestoreSession.h"
#include "core/config/session/Session.h"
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
#include "core/failures/Result.h"
#include "core/network/interceptors/AuthorizationInterceptor.h"
#include "core/network/interceptors/WorkSpaceIdInterceptor.h"
#include "records/user/UserModel.h"

#include <QTemporaryDir>
#include <QTest>

using Reply = ScriptedHttpServer::Reply;
using Lifetime = ServiceLocator::Lifetime;

namespace {

// A recognisable token value: tests store it as the session token, and cleanup searches the
// captured log for it.
const QString kCanary = QStringLiteral("canary-5b0c22e1-session-token");

// Dialogs that are always dismissed.
class DismissedDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }
};

// Runs the event loop until the task is done and hands back its result, so that a plain test slot
// can call coroutines one after another. The task is moved in because a QCoro task cannot be
// copied.
template <typename T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entriesInOrderWithTheirLifetimes();
    void lifetimesGiveNewOrSharedInstances();
    void unregisteredLookupFailsAtOnce();
    void firstStartHasNoSession();
    void storedSessionIsRestored();
    void mainModuleSendsTheStoredTokenExactly();
    void unauthorizedEndsTheSession();
    void assetModuleNeverEndsTheSession();

private:
    // Lives as long as the test object, not one test, so prefs.ini and the store folder carry over
    // from test to test. Qt Test runs the slots in the order they are declared, which puts
    // firstStartHasNoSession ahead of the tests that write a session.
    QTemporaryDir m_dir;
    std::unique_ptr<LogCapture> m_capture;
    // What the session helper asked the screen to do, in call order: "login" for the first
    // callback, the message key for the second.
    QStringList m_screenCalls;
};

// Runs before each test and fills the global registry anew. The settings file, database folder,
// key store and dialogs are replaced through the overrides, so a test touches neither the user's
// own settings nor a real dialog.
void TestRegistry::init() {
    QVERIFY(m_dir.isValid());
    serviceLocator().reset();
    DependencyOverrides overrides;
    overrides.preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = m_dir.filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    overrides.fileDialogs = [] { return std::make_shared<DismissedDialogs>(); };
    await(configureDependencies(serviceLocator(), overrides));
    // Has to follow configureDependencies, because the logger it attaches to comes out of the
    // registry that call fills.
    m_capture = std::make_unique<LogCapture>(serviceLocator().get<ConsoleLogger>());
    m_screenCalls.clear();
    // Both callbacks capture this and write into m_screenCalls, so cleanup replaces them with
    // empty ones.
    ActivitySessionHelper::setScreen({[this] { m_screenCalls << QStringLiteral("login"); },
                                      [this](const QString &key) { m_screenCalls << key; }});
    // Starts as signed in, so that a test expecting false proves the flag was changed, and one
    // expecting true proves it was left alone.
    isLoggedIn = true;
}

// The order matters: the log is searched while the capture still exists, and the capture goes
// before the registry that supplied its logger.
void TestRegistry::cleanup() {
    QVERIFY2(!m_capture->contains(kCanary), "the session token reached the log");
    m_capture.reset();
    ActivitySessionHelper::setScreen({});
    serviceLocator().reset();
}

void TestRegistry::entriesInOrderWithTheirLifetimes() {
    // The order start-up relies on: eager entries are built as they are
    // registered, so the order decides what exists when.
    const std::vector<std::pair<std::type_index, Lifetime>> expected{
        {typeid(QSettings), Lifetime::preResolvedAsync},
        {typeid(TarvexAssetHttpModule), Lifetime::factory},
        {typeid(MasterTestRemoteDataSource), Lifetime::factory},
        {typeid(MasterTestRepository), Lifetime::factory},
        {typeid(OrdersRemoteDataSource), Lifetime::factory},
        {typeid(OrdersRepository), Lifetime::factory},
        {typeid(PlatformUserRemoteDataSource), Lifetime::factory},
        {typeid(PlatformUserRepository), Lifetime::factory},
        {typeid(PriceListsRemoteDataSource), Lifetime::factory},
        {typeid(PriceListsRepository), Lifetime::factory},
        {typeid(SignInRemoteDataSource), Lifetime::factory},
        {typeid(SignInRepository), Lifetime::factory},
        {typeid(SetupWorkspaceRemoteDataSource), Lifetime::factory},
        {typeid(SetupWorkspaceRepository), Lifetime::factory},
        {typeid(DownloadsRepository), Lifetime::factory},
        {typeid(ConsoleLogger), Lifetime::eagerSingleton},
        {typeid(TarvexProDatabaseModule), Lifetime::eagerSingleton},
        {typeid(SignInLocalDataSource), Lifetime::eagerSingleton},
        {typeid(DownloadsLocalDataSource), Lifetime::eagerSingleton},
        {typeid(StorageHelper), Lifetime::lazySingleton},
        {typeid(ExcelHelper), Lifetime::lazySingleton},
        {typeid(FilePickerHelper), Lifetime::lazySingleton},
        {typeid(TarvexProHttpModule), Lifetime::lazySingleton},
        {typeid(TarvexProLogModule), Lifetime::lazySingleton},
        {typeid(QString), Lifetime::factory},
        {typeid(HttpClient), Lifetime::eagerSingleton},
    };
    const auto &entries = serviceLocator().entries();
    // The sizes are compared before the loop, since the loop indexes entries by the length of the
    // expected list.
    QCOMPARE(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QVERIFY2(entries[i].type == expected[i].first, entries[i].type.name());
        // The lifetimes are cast to int so that a mismatch is reported with both numbers.
        QCOMPARE(int(entries[i].lifetime), int(expected[i].second));
    }
    // The type alone does not identify a QString entry. Counting from zero, the QString row of the
    // table is at index 24, between TarvexProLogModule at 23 and HttpClient at 25, and it is
    // looked up by this name.
    QCOMPARE(entries[24].name, QStringLiteral("BaseUrl"));
}

// Factories must give a different object on each lookup, singletons the same one. Both temporaries
// of a comparison last until it is finished, so two factory results cannot look equal through a
// reused address.
void TestRegistry::lifetimesGiveNewOrSharedInstances() {
    auto &sl = serviceLocator();
    QVERIFY(sl.get<SignInRepository>() != sl.get<SignInRepository>());
    QVERIFY(sl.get<TarvexAssetHttpModule>() != sl.get<TarvexAssetHttpModule>());
    // The asset modules do not share a client either, so a change to one module's client cannot
    // reach another's.
    QVERIFY(sl.get<TarvexAssetHttpModule>()->client() != sl.get<TarvexAssetHttpModule>()->client());
    QCOMPARE(sl.get<TarvexProHttpModule>(), sl.get<TarvexProHttpModule>());
    // The registered client and the client inside the main module must be one object; otherwise an
    // interceptor added through the registry would not act on the module's requests.
    QCOMPARE(sl.get<HttpClient>(), sl.get<TarvexProHttpModule>()->client());
    QCOMPARE(sl.get<StorageHelper>(), sl.get<StorageHelper>());
    QCOMPARE(sl.get<ExcelHelper>(), sl.get<ExcelHelper>());
    QCOMPARE(sl.get<SignInLocalDataSource>(), sl.get<SignInLocalDataSource>());
    QCOMPARE(*sl.get<QString>(QStringLiteral("BaseUrl")), Env::baseUrl());

    // The token step is added to the main client once, when the module is made.
    const auto &chain = sl.get<HttpClient>()->interceptors();
    // The steps share a base type, so a dynamic_cast tells which are token steps. The lookups
    // above have already asked for the module several times, and a step added per lookup would
    // make this count larger than 1.
    const auto tokenSteps = std::count_if(chain.begin(), chain.end(), [](const auto &step) {
        return dynamic_cast<AuthorizationInterceptor *>(step.get()) != nullptr;
    });
    QCOMPARE(tokenSteps, 1);
    // The token step also has to come first in the chain, ahead of steps registered later, such as
    // the workspace one in unauthorizedEndsTheSession.
    QVERIFY(dynamic_cast<AuthorizationInterceptor *>(chain.front().get()));
}

// Two ways to miss: a registered type under an unknown name, and a type with no entry at all. Both
// must throw instead of returning a null result.
void TestRegistry::unregisteredLookupFailsAtOnce() {
    QVERIFY_THROWS_EXCEPTION(std::logic_error, serviceLocator().get<QString>(QStringLiteral("NoSuchName")));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, serviceLocator().get<QObject>());
}

void TestRegistry::firstStartHasNoSession() {
    // Together with isLoggedIn from init this sets up a stale session, so restoreSession has to
    // clear both values and not merely leave them unset.
    myUser = std::make_shared<UserModel>(UserModel::fromJson(nlohmann::json::object()));
    await(restoreSession(serviceLocator()));
    QCOMPARE(isLoggedIn, false);
    QVERIFY(!myUser);
    QCOMPARE(await(serviceLocator().get<TarvexProDatabaseModule>()->getAuthToken()), std::nullopt);
}

void TestRegistry::storedSessionIsRestored() {
    {
        // The enclosing braces end this variable before the registry is reset, so the test keeps
        // no hold on the old data source when the same folder is opened again.
        auto local = serviceLocator().get<SignInLocalDataSource>();
        const UserModel user = UserModel::fromJson(nlohmann::json::parse(
            R"({"id":"u7","username":"Mona","phoneNumber":"01001234567","countryCode":"20","gender":"F"})"));
        // The user record and the sign-in status are written by separate calls, and the checks
        // after the restart cover both: myUser for the first, isLoggedIn for the second.
        await(local->saveUserData(user));
        await(local->changeAuthStatus());
    }

    // A new start over the same store folder.
    serviceLocator().reset();
    DependencyOverrides overrides;
    // The paths must match those in init; with another folder the second start would find an empty
    // store.
    overrides.preferences =
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = m_dir.filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    await(configureDependencies(serviceLocator(), overrides));
    // init left this true, so without the reset the check below would pass even if restoreSession
    // did nothing.
    isLoggedIn = false;
    await(restoreSession(serviceLocator()));
    QCOMPARE(isLoggedIn, true);
    QVERIFY(myUser);
    QCOMPARE(myUser->id, QStringLiteral("u7"));
    QCOMPARE(myUser->userName, std::optional<QString>(QStringLiteral("Mona")));
    QCOMPARE(myUser->countryCode, QStringLiteral("20"));
}

// The header must equal the stored token byte for byte, with no scheme word such as Bearer in
// front. The token is stored after start-up and removed between two requests on one module, so a
// value remembered from an earlier moment would fail one of the checks.
void TestRegistry::mainModuleSendsTheStoredTokenExactly() {
    ScriptedHttpServer server([](const auto &) { return Reply::json("{}"); });
    auto &sl = serviceLocator();
    auto database = sl.get<TarvexProDatabaseModule>();
    await(database->writeData<QString>(Env::tokenBox(), kCanary, Env::tarvexUserToken()));
    auto module = sl.get<TarvexProHttpModule>();
    QVERIFY(await(toResult(module->get(server.url() + QStringLiteral("/api/users/me")))).isValue());
    QCOMPARE(server.requests().constLast().header("Authorization"), kCanary.toUtf8());

    await(database->clear(Env::tokenBox()));
    QVERIFY(await(toResult(module->get(server.url() + QStringLiteral("/api/users/me")))).isValue());
    // With an empty box the header has to be absent, which differs from being sent with an empty
    // value.
    QVERIFY(!server.requests().constLast().hasHeader("Authorization"));
}

void TestRegistry::unauthorizedEndsTheSession() {
    ScriptedHttpServer server([](const auto &) { return Reply::text("token expired", 401); });
    auto &sl = serviceLocator();
    auto database = sl.get<TarvexProDatabaseModule>();
    // Four boxes are filled so that the end of the session can be checked from both sides: token,
    // status and user must go, while the download entry must survive.
    await(database->writeData<QString>(Env::tokenBox(), kCanary, Env::tarvexUserToken()));
    await(database->writeData<bool>(Env::authBox(), true, Env::authStatus()));
    await(database->writeData<QString>(Env::userBox(), QStringLiteral("someone"), Env::tarvexUser()));
    await(database->writeData<QString>(Env::downloadsBox(), QStringLiteral("export.xlsx"),
                                       QStringLiteral("d1")));
    // Added by hand as a step that belongs to the session, so that its removal from the main
    // client can be seen below.
    sl.get<HttpClient>()->registerInterceptor(std::make_shared<WorkSpaceIdInterceptor>(QStringLiteral("w1")));

    const auto result =
        await(toResult(sl.get<TarvexProHttpModule>()->get(server.url() + QStringLiteral("/api/x"))));
    QVERIFY(result.isFailure());
    // The message comes from the client's handling of the 401 status, not from the body, which was
    // "token expired".
    QCOMPARE(result.failure().message, QStringLiteral("Unauthorized access"));
    QCOMPARE(isLoggedIn, false);
    // The exact list fixes the order as well: the login screen first, then the expiry message, and
    // neither of them twice.
    QCOMPARE(m_screenCalls, (QStringList{QStringLiteral("login"), QStringLiteral("session_expiry")}));
    const auto &chain = sl.get<HttpClient>()->interceptors();
    QVERIFY(std::none_of(chain.begin(), chain.end(), [](const auto &step) {
        return dynamic_cast<WorkSpaceIdInterceptor *>(step.get()) != nullptr;
    }));

    // The boxes are emptied without waiting; by the next read they are empty.
    QCOMPARE(await(database->getAuthToken()), std::nullopt);
    QCOMPARE(await(database->checkIfLoggedIn()), false);
    QCOMPARE(await(database->readData<QString>(Env::userBox(), Env::tarvexUser())), std::nullopt);
    QCOMPARE(await(database->readData<QString>(Env::downloadsBox(), QStringLiteral("d1"))),
             std::optional<QString>(QStringLiteral("export.xlsx")));
}

// The counterpart of unauthorizedEndsTheSession: the same status gives the same failure message,
// but the flag set in init stays true and no screen callback runs.
void TestRegistry::assetModuleNeverEndsTheSession() {
    ScriptedHttpServer server([](const auto &) { return Reply::text("no", 401); });
    // Set before the module is fetched, because the request below passes a bare path and relies on
    // this address, unlike the main module's tests, which pass the complete one.
    Env::overrideAssetUrl(server.url());
    const auto result =
        await(toResult(serviceLocator().get<TarvexAssetHttpModule>()->post(QStringLiteral("/otp/send/1"))));
    QVERIFY(result.isFailure());
    QCOMPARE(result.failure().message, QStringLiteral("Unauthorized access"));
    QCOMPARE(isLoggedIn, true);
    QVERIFY(m_screenCalls.isEmpty());
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
