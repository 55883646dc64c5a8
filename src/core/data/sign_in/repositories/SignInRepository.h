#pragma once

#include "core/config/helpers/StorageServiceMixin.h"
#include "core/failures/NoParams.h"
#include "core/failures/Result.h"
#include "records/user/UserModel.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class SignInLocalDataSource;
class SignInRemoteDataSource;

// Sign-in by phone number and one-time code, and the completion of the
// signed-in user's profile. Every operation gives a Failure or its value and
// never throws. Made fresh for every caller; holds no state of its own.
class SignInRepository : public StorageServiceMixin, public std::enable_shared_from_this<SignInRepository> {
public:
    SignInRepository(std::shared_ptr<SignInRemoteDataSource> remoteDataSource,
                     std::shared_ptr<SignInLocalDataSource> localDataSource,
                     std::shared_ptr<StorageHelper> storageHelper);

    // `request` holds "phoneNumber" and "countryCode". Stores the answered
    // user (with the request's country code) and the session token, and gives
    // the user as the server sent it. The session is not open yet.
    QCoro::Task<Result<UserModel>> signIn(QVariantMap request);
    // Has a one-time code texted to the stored user's number.
    QCoro::Task<Result<NoParams>> sendOtp();
    // Opens the session when the code is accepted (answer "code" 200) and
    // gives the stored user; otherwise a Failure with the answer's "message".
    QCoro::Task<Result<UserModel>> verifyOtp(QString otp);
    // `image` is the path of a picked picture, uploaded first when given.
    // Gives (and stores) the user with the new picture address.
    QCoro::Task<Result<UserModel>> completeUserProfile(std::optional<QString> image, UserModel user);

    // The number as the one-time-code service knows it: the stored number
    // without its first "0", wherever that stands.
    static QString otpPhoneNumber(const QString &storedPhoneNumber);

private:
    std::shared_ptr<SignInRemoteDataSource> m_remoteDataSource;
    std::shared_ptr<SignInLocalDataSource> m_localDataSource;
};
