#include "core/config/http_modules/TarvexProDatabaseModule.h"

#include "core/config/env/Env.h"

BoxStoreClient::Options TarvexProDatabaseModule::optionsFor(Settings settings) {
    Options options;
    options.folder = std::move(settings.folder);
    options.sealedBoxes = {Env::tokenBox()};
    options.keyStore = std::move(settings.keyStore);
    options.keyStoreTimeout = settings.keyStoreTimeout;
    return options;
}

TarvexProDatabaseModule::TarvexProDatabaseModule(std::shared_ptr<ConsoleLogger> logger)
    : TarvexProDatabaseModule(std::move(logger), Settings{}) {}

TarvexProDatabaseModule::TarvexProDatabaseModule(std::shared_ptr<ConsoleLogger> logger, Settings settings)
    : BoxStoreClient(std::move(logger), optionsFor(std::move(settings))) {
    startInitialization();
}

QCoro::Task<bool> TarvexProDatabaseModule::checkIfLoggedIn() {
    const std::optional<bool> status = co_await readData<bool>(Env::authBox(), Env::authStatus());
    co_return status.value_or(false);
}

QCoro::Task<std::optional<QString>> TarvexProDatabaseModule::getAuthToken() {
    co_return co_await readData<QString>(Env::tokenBox(), Env::tarvexUserToken());
}
