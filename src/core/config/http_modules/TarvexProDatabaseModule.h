#pragma once

#include "core/database/BoxStoreClient.h"

#include <QCoroTask>

#include <memory>
#include <optional>

// The registered box store of the console: the token box is sealed. The
// store opens as soon as the module is created; the sealing key is fetched
// from the keychain when the token box is first used.
class TarvexProDatabaseModule : public BoxStoreClient {
public:
    // What callers may choose; the sealed boxes are always the token box.
    struct Settings {
        QString folder;                     // empty: the default folder
        std::shared_ptr<KeyStore> keyStore; // null: the desktop keychain
        std::chrono::milliseconds keyStoreTimeout{5000};
    };

    explicit TarvexProDatabaseModule(std::shared_ptr<ConsoleLogger> logger);
    TarvexProDatabaseModule(std::shared_ptr<ConsoleLogger> logger, Settings settings);

    // The signed-in flag; false when none is stored.
    QCoro::Task<bool> checkIfLoggedIn();
    // The session token, or std::nullopt when none is stored.
    QCoro::Task<std::optional<QString>> getAuthToken();

private:
    static Options optionsFor(Settings settings);
};
