#include "core/data/sign_in/repositories/SignInRepository.h"

#include "core/config/env/Env.h"
#include "core/config/session/Session.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"

namespace {

const QString kNoStoredUser = QStringLiteral("No signed-in user is stored.");
const QString kNoUserName = QStringLiteral("The user has no user name.");

// Only a number equal to 200 accepts the code; the text "200" does not.
bool codeAccepted(const nlohmann::json &answer) {
    const auto code = answer.find("code");
    if (code == answer.end())
        return false;
    if (code->is_number_unsigned())
        return code->get<std::uint64_t>() == 200;
    if (code->is_number_integer())
        return code->get<std::int64_t>() == 200;
    if (code->is_number_float())
        return code->get<double>() == 200.0;
    return false;
}

// The answer's "message" when it is a text worth showing; otherwise a
// sentence that says the code was not accepted and what the server sent.
QString messageOf(const nlohmann::json &answer) {
    const auto message = answer.find("message");
    if (message != answer.end() && message->is_string()) {
        const QString text = QString::fromStdString(message->get<std::string>());
        if (!text.trimmed().isEmpty() && text.trimmed() != u"null")
            return text;
    }
    const auto code = answer.find("code");
    const QString codeText =
        code == answer.end()
            ? QStringLiteral("no code")
            : QStringLiteral("code ") +
                  QString::fromStdString(code->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                      .left(40);
    return QStringLiteral("The code was not accepted: the server answered with %1 and no message.")
        .arg(codeText);
}

} // namespace

SignInRepository::SignInRepository(std::shared_ptr<SignInRemoteDataSource> remoteDataSource,
                                   std::shared_ptr<SignInLocalDataSource> localDataSource,
                                   std::shared_ptr<StorageHelper> storageHelper)
    : StorageServiceMixin(std::move(storageHelper))
    , m_remoteDataSource(std::move(remoteDataSource))
    , m_localDataSource(std::move(localDataSource)) {}

QString SignInRepository::otpPhoneNumber(const QString &storedPhoneNumber) {
    QString number = storedPhoneNumber;
    const qsizetype zero = number.indexOf(u'0');
    if (zero >= 0)
        number.remove(zero, 1);
    return number;
}

QCoro::Task<Result<UserModel>> SignInRepository::signIn(QVariantMap request) {
    const auto self = shared_from_this();
    const QString phoneNumber = request.value(QStringLiteral("phoneNumber")).toString();
    const QString countryCode = request.value(QStringLiteral("countryCode")).toString();

    const auto answer = co_await toResult(m_remoteDataSource->signIn(phoneNumber));
    if (answer.isFailure())
        co_return answer.failure();
    const UserModel answeredUser = answer.value().first;
    const QString token = answer.value().second;

    // The stored user keeps the country code that was dialled, which the
    // one-time-code requests need; the caller gets the server's record.
    UserModel::Changes changes;
    changes.countryCode = countryCode;
    const auto savedUser = co_await toResult(m_localDataSource->saveUserData(answeredUser.copyWith(changes)));
    if (savedUser.isFailure())
        co_return savedUser.failure();
    const auto savedToken = co_await toResult(m_localDataSource->saveUserToken(token));
    if (savedToken.isFailure())
        co_return savedToken.failure();
    co_return answeredUser;
}

QCoro::Task<Result<NoParams>> SignInRepository::sendOtp() {
    const auto self = shared_from_this();
    const auto stored = co_await toResult(m_localDataSource->getUserData());
    if (stored.isFailure())
        co_return stored.failure();
    if (!stored.value())
        co_return Failure{kNoStoredUser};
    const UserModel user = *stored.value();

    const auto sent =
        co_await toResult(m_remoteDataSource->sendOtp(otpPhoneNumber(user.phoneNumber), user.countryCode));
    if (sent.isFailure())
        co_return sent.failure();
    co_return NoParams();
}

QCoro::Task<Result<UserModel>> SignInRepository::verifyOtp(QString otp) {
    const auto self = shared_from_this();
    const auto stored = co_await toResult(m_localDataSource->getUserData());
    if (stored.isFailure())
        co_return stored.failure();
    if (!stored.value())
        co_return Failure{kNoStoredUser};
    const UserModel user = *stored.value();

    const auto answer = co_await toResult(
        m_remoteDataSource->verifyOtp(otpPhoneNumber(user.phoneNumber), user.countryCode, otp));
    if (answer.isFailure())
        co_return answer.failure();
    if (!codeAccepted(answer.value()))
        co_return Failure{messageOf(answer.value())};

    isLoggedIn = true;
    const auto flagged = co_await toResult(m_localDataSource->changeAuthStatus());
    if (flagged.isFailure())
        co_return flagged.failure();
    co_return user;
}

QCoro::Task<Result<UserModel>> SignInRepository::completeUserProfile(std::optional<QString> image,
                                                                     UserModel user) {
    const auto self = shared_from_this();
    std::optional<QString> imageUrl = user.imageUrl;
    if (image) {
        const auto uploaded =
            co_await toResult(uploadToStorage(*image, Env::tarvexBucket(), Env::pofileImagesFolder()));
        if (uploaded.isFailure())
            co_return uploaded.failure();
        imageUrl = uploaded.value();
    }
    if (!user.userName)
        co_return Failure{kNoUserName};

    const auto sent = co_await toResult(
        m_remoteDataSource->completeUserProfile(user.userName, user.phoneNumber, imageUrl, user.gender));
    if (sent.isFailure())
        co_return sent.failure();

    UserModel::Changes changes;
    changes.imageUrl = imageUrl;
    const UserModel updated = user.copyWith(changes);
    const auto saved = co_await toResult(m_localDataSource->saveUserData(updated));
    if (saved.isFailure())
        co_return saved.failure();
    co_return updated;
}
