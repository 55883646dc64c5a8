/*
 * Hooks the stored session token into the shared HTTP client: the constructor registers an
 * interceptor whose callback asks the database module for the token.
 */
#include "core/config/http_modules/TarvexProHttpModule.h"

#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/network/interceptors/AuthorizationInterceptor.h"

namespace {

// Takes the weak pointer by value, so the coroutine frame has its own copy and the task does not
// depend on the lambda that started it.
QCoro::Task<std::optional<QString>> tokenOf(std::weak_ptr<TarvexProDatabaseModule> weakDatabase) {
    // The locked pointer stays in the frame and keeps the database alive until the read ends.
    const auto database = weakDatabase.lock();
    if (!database)
        co_return std::nullopt;
    co_return co_await database->getAuthToken();
}

} // namespace

TarvexProHttpModule::TarvexProHttpModule(std::shared_ptr<HttpClient> client,
                                         std::shared_ptr<TarvexProDatabaseModule> database,
                                         std::shared_ptr<Log> log, EndSession onEndSession)
    : HttpModule(client, std::move(log), std::move(onEndSession)) {
    std::weak_ptr<TarvexProDatabaseModule> weakDatabase = database;
    client->registerInterceptor(std::make_shared<AuthorizationInterceptor>(
        [weakDatabase]() -> QCoro::Task<std::optional<QString>> { return tokenOf(weakDatabase); }));
}
