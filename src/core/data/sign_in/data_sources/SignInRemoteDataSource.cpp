#include "core/data/sign_in/data_sources/SignInRemoteDataSource.h"

#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexAssetHttpModule.h"
#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/network/http/RequestScope.h"
#include "core/network/http/UrlPath.h"
#include "records/JsonWrite.h"
#include "records/exceptions/FormatException.h"

#include <QLocale>

namespace {

// Bodies are built outside the coroutines: GCC 12 cannot compile JSON
// initialiser lists inside one.
nlohmann::ordered_json signInBody(const QString &phone, const QString &timestamp) {
    nlohmann::ordered_json body;
    body["phoneNum"] = JsonWrite::text(phone);
    body["timestamp"] = JsonWrite::text(timestamp);
    return body;
}

nlohmann::ordered_json profileBody(const std::optional<QString> &userName,
                                   const std::optional<QString> &phoneNumber,
                                   const std::optional<QString> &imageUrl,
                                   const std::optional<QString> &gender) {
    nlohmann::ordered_json body;
    body["username"] = JsonWrite::text(userName);
    body["phoneNumber"] = JsonWrite::text(phoneNumber);
    body["gender"] = JsonWrite::text(gender);
    body["imageUrl"] = JsonWrite::text(imageUrl);
    return body;
}

QString tokenOf(const nlohmann::json &answer) {
    const auto token = answer.find("token");
    if (token == answer.end() || !token->is_string())
        throw FormatException(QStringLiteral("The sign-in answer carries no session token."));
    return QString::fromStdString(token->get<std::string>());
}

} // namespace

SignInRemoteDataSource::SignInRemoteDataSource(std::shared_ptr<TarvexProHttpModule> mainModule,
                                               std::shared_ptr<TarvexAssetHttpModule> assetModule)
    : m_mainModule(RequestScope::bind(std::move(mainModule)))
    , m_assetModule(RequestScope::bind(std::move(assetModule))) {}

QString SignInRemoteDataSource::timestamp(const QDateTime &time) {
    // A fixed English locale keeps the digits ASCII under an Arabic or Hindi
    // interface language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, QStringLiteral("yyyy-MM-dd'T'HH:mm"));
}

QCoro::Task<std::pair<UserModel, QString>> SignInRemoteDataSource::signIn(QString phone) {
    const auto self = shared_from_this();
    PostOptions options;
    options.headers.set("PackageID", Env::adminAppId().toUtf8());
    const nlohmann::ordered_json body = signInBody(phone, timestamp(QDateTime::currentDateTime()));
    const nlohmann::json answer = co_await m_mainModule->post(QStringLiteral("/auth/login"), body, options);
    std::pair<UserModel, QString> result{UserModel::fromJson(answer), tokenOf(answer)};
    co_return result;
}

QCoro::Task<NoParams> SignInRemoteDataSource::sendOtp(QString phone, QString countryCode) {
    const auto self = shared_from_this();
    PostOptions options;
    options.canParseResponse = false;
    options.query = {{QStringLiteral("countryCode"), countryCode}};
    const QString path = UrlPath::join(QStringLiteral("/otp/send"), {phone});
    co_await m_assetModule->post(path, HttpBody(), options);
    co_return NoParams();
}

QCoro::Task<nlohmann::json> SignInRemoteDataSource::verifyOtp(QString phone, QString countryCode,
                                                              QString pinCode) {
    const auto self = shared_from_this();
    PostOptions options;
    options.query = {{QStringLiteral("countryCode"), countryCode}, {QStringLiteral("pinCode"), pinCode}};
    const QString path = UrlPath::join(QStringLiteral("/otp/verify"), {phone});
    nlohmann::json answer = co_await m_assetModule->post(path, HttpBody(), options);
    co_return answer;
}

QCoro::Task<NoParams> SignInRemoteDataSource::completeUserProfile(std::optional<QString> userName,
                                                                  std::optional<QString> phoneNumber,
                                                                  std::optional<QString> imageUrl,
                                                                  std::optional<QString> gender) {
    const auto self = shared_from_this();
    PutOptions options;
    options.canParseResponse = false;
    const nlohmann::ordered_json body = profileBody(userName, phoneNumber, imageUrl, gender);
    co_await m_mainModule->put(QStringLiteral("/api/users"), body, options);
    co_return NoParams();
}
