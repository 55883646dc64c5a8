#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"

#include "core/codecs/user/UserCodecs.h"
#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"

SignInLocalDataSource::SignInLocalDataSource(std::shared_ptr<TarvexProDatabaseModule> database)
    : m_database(std::move(database)) {
    registerModelAdapters();
}

void SignInLocalDataSource::registerModelAdapters() {
    registerUserCodecs(m_database->registry());
}

QCoro::Task<NoParams> SignInLocalDataSource::saveUserData(UserModel user) {
    const auto self = shared_from_this();
    co_await m_database->writeData<UserModel>(Env::userBox(), user, Env::tarvexUser());
    co_return NoParams();
}

QCoro::Task<NoParams> SignInLocalDataSource::saveUserToken(QString token) {
    const auto self = shared_from_this();
    co_await m_database->writeData<QString>(Env::tokenBox(), token, Env::tarvexUserToken());
    co_return NoParams();
}

QCoro::Task<NoParams> SignInLocalDataSource::changeAuthStatus() {
    const auto self = shared_from_this();
    co_await m_database->writeData<bool>(Env::authBox(), true, Env::authStatus());
    co_return NoParams();
}

QCoro::Task<std::optional<UserModel>> SignInLocalDataSource::getUserData() {
    const auto self = shared_from_this();
    std::optional<UserModel> user =
        co_await m_database->readData<UserModel>(Env::userBox(), Env::tarvexUser());
    co_return user;
}
