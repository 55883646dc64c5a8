#pragma once

#include "core/failures/NoParams.h"
#include "records/user/UserModel.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class TarvexProDatabaseModule;

// The session kept in the box store: the signed-in user, the token and the
// signed-in flag. One instance for the process; creating it registers the
// codecs of the user records, which every read of the stored user needs.
class SignInLocalDataSource : public std::enable_shared_from_this<SignInLocalDataSource> {
public:
    explicit SignInLocalDataSource(std::shared_ptr<TarvexProDatabaseModule> database);

    // DeviceLanguageModel, UserTypeModel, then UserModel: a codec must be
    // known before the codec of a record that holds it.
    void registerModelAdapters();

    QCoro::Task<NoParams> saveUserData(UserModel user);
    QCoro::Task<NoParams> saveUserToken(QString token);
    // Stores the signed-in flag as true.
    QCoro::Task<NoParams> changeAuthStatus();
    // The stored user, or std::nullopt when none is stored.
    QCoro::Task<std::optional<UserModel>> getUserData();

private:
    std::shared_ptr<TarvexProDatabaseModule> m_database;
};
