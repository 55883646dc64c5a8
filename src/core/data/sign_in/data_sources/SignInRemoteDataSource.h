#pragma once

#include "core/failures/NoParams.h"
#include "records/user/UserModel.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <utility>

class TarvexAssetHttpModule;
class TarvexProHttpModule;

// The requests of sign-in: the phone number to the platform server, which
// answers with the user and the session token, and the one-time code to the
// asset service. Made fresh for every caller; holds no state of its own.
class SignInRemoteDataSource : public std::enable_shared_from_this<SignInRemoteDataSource> {
public:
    SignInRemoteDataSource(std::shared_ptr<TarvexProHttpModule> mainModule,
                           std::shared_ptr<TarvexAssetHttpModule> assetModule);

    // POST "/auth/login" with the application id in "PackageID". Gives the
    // user of the answer and the session token that the module took from the
    // answer's authorization header; an answer without a token fails.
    QCoro::Task<std::pair<UserModel, QString>> signIn(QString phone);
    // Asks the asset service to text a one-time code to the number.
    QCoro::Task<NoParams> sendOtp(QString phone, QString countryCode);
    // The asset service's verdict on the code, as the parsed answer map.
    QCoro::Task<nlohmann::json> verifyOtp(QString phone, QString countryCode, QString pinCode);
    // PUT "/api/users"; absent values are sent as null.
    QCoro::Task<NoParams> completeUserProfile(std::optional<QString> userName,
                                              std::optional<QString> phoneNumber,
                                              std::optional<QString> imageUrl, std::optional<QString> gender);

    // The sign-in "timestamp": local time as "yyyy-MM-ddTHH:mm" with ASCII
    // digits, whatever the interface language is.
    static QString timestamp(const QDateTime &time);

private:
    std::shared_ptr<TarvexProHttpModule> m_mainModule;
    std::shared_ptr<TarvexAssetHttpModule> m_assetModule;
};
