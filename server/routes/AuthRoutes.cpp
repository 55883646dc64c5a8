/*
 * Signs a user in with two steps: login finds the account by phone number and opens a session, and
 * a one-time code then turns that pending session into a verified one. sendCode ties the code to
 * the newest pending session of the account, and verifyCode gets the session's token back from the
 * code check and marks it verified, so login must come first. Both code steps find the account
 * through accountOf and share the phone key under which the code is kept. completeProfile works on
 * the signed-in caller and needs no application id header.
 */
#include "routes/AuthRoutes.h"

#include "http/HttpFailure.h"
#include "http/Reply.h"
#include "http/RequestReader.h"

#include "records/JsonRead.h"

namespace {

// Reduces "+20", "0020" or "20" to bare digits, so a sign or blanks make no difference in a
// comparison; leading zeros stay, so "0020" and "20" still differ. Text without digits gives an
// empty string.
std::string digitsOf(const std::string &text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

// The code is part of the JSON body. verifyCode reports its outcome there and passes no HTTP
// status of its own to Reply::json.
nlohmann::ordered_json codeAnswer(int code, const std::string &message) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["code"] = code;
    body["message"] = message;
    return body;
}

} // namespace

// The handlers capture this, so the object must live as long as the server can call them. In the
// two /otp paths the group takes one path segment, the phone number, which is read later as match
// 1.
void AuthRoutes::install(httplib::Server &server) {
    server.Post("/auth/login", [this](const auto &q, auto &r) { login(q, r); });
    server.Post(R"(/otp/send/([^/]+))", [this](const auto &q, auto &r) { sendCode(q, r); });
    server.Post(R"(/otp/verify/([^/]+))", [this](const auto &q, auto &r) { verifyCode(q, r); });
    server.Put("/api/users", [this](const auto &q, auto &r) { completeProfile(q, r); });
}

// The header name is a parameter because login sends the id as "PackageID" while the code requests
// send it as "appId". The comparison is exact.
void AuthRoutes::requireAppId(const httplib::Request &request, const char *header) const {
    if (request.get_header_value(header) != m_context.appId)
        throw HttpFailure::forbidden("This application is not allowed to use the service.");
}

// Checks run from the application id to the account's state, and the session is opened only after
// all have passed, so a refused sign-in leaves no pending session behind.
void AuthRoutes::login(const httplib::Request &request, httplib::Response &response) {
    requireAppId(request, "PackageID");
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "SignInRequest");
    const std::string phone = fields.text("phoneNum").toStdString();
    const auto userId = m_users.idByPhone(phone);
    if (!userId)
        throw HttpFailure::notFound("No account uses this phone number.");
    const UserModel user = m_users.user(*userId);
    // An account can exist without a type; create in the platform user routes gives such an
    // account one later.
    if (user.types.isEmpty())
        throw HttpFailure::forbidden("This phone number does not belong to a platform user.");
    if (!user.enabled || user.isUserActivePlatformUser != 1)
        throw HttpFailure::forbidden("This account is switched off.");
    // The token travels in the authorization header and the body holds the user. The session is
    // still pending until verifyCode accepts a code for it.
    response.set_header("authorization", m_context.sessions.open(*userId));
    Reply::json(response, user.toJson());
}

std::string AuthRoutes::accountOf(const httplib::Request &request) const {
    requireAppId(request, "appId");
    const std::string phone = RequestReader::match(request, 1);
    const std::string countryCode = digitsOf(RequestReader::query(request, "countryCode"));
    const auto userId = m_users.idByPhone(phone);
    // An unknown number and a wrong country code get the same 404. The order matters too: the user
    // is loaded only when an id was found.
    if (!userId || digitsOf(m_users.user(*userId).countryCode.toStdString()) != countryCode)
        throw HttpFailure::notFound("No account uses this phone number.");
    return *userId;
}

// Issues a code for the latest pending session, so a caller who has not signed in first gets a
// 400.
void AuthRoutes::sendCode(const httplib::Request &request, httplib::Response &response) {
    const std::string userId = accountOf(request);
    const auto token = m_context.sessions.latestPending(userId);
    if (!token)
        throw HttpFailure::badRequest("Sign in with this phone number first.");
    // verifyCode builds its key the same way; if the two differed, a code issued here would not be
    // found there.
    const std::string key = UserQueries::phoneKey(RequestReader::match(request, 1));
    const auto code = m_context.otp.issue(key, *token);
    // No code comes back when too many were requested for this key, which becomes a 429.
    if (!code)
        throw HttpFailure(429, "Too many codes were requested for this number. Please wait a few minutes.");
    // digitsOf drops any sign from the country code and the text puts one back, so "+20" and "20"
    // are both logged as "+20".
    if (m_context.logCodes)
        m_context.log("one-time code for +" + digitsOf(request.get_param_value("countryCode")) + " " + key +
                      ": " + *code);
    Reply::json(response, codeAnswer(200, "The code was sent."));
}

void AuthRoutes::verifyCode(const httplib::Request &request, httplib::Response &response) {
    // Called only for its checks: it throws on a wrong application id or an unknown account, and
    // the returned id is not needed because the verdict carries the token.
    accountOf(request);
    const std::string key = UserQueries::phoneKey(RequestReader::match(request, 1));
    const auto verdict = m_context.otp.check(key, RequestReader::query(request, "pinCode"));
    switch (verdict.outcome) {
    case OtpService::Outcome::accepted:
        // A correct code is not enough by itself. The session it was issued for may be gone by
        // now, and then the user has to sign in again.
        if (!m_context.sessions.verify(verdict.token))
            return Reply::json(response, codeAnswer(410, "The sign-in has expired. Please sign in again."));
        return Reply::json(response, codeAnswer(200, "The code is correct."));
    case OtpService::Outcome::wrong:
        return Reply::json(response, codeAnswer(400, "The code is not correct."));
    case OtpService::Outcome::expired:
        return Reply::json(response, codeAnswer(410, "The code has expired. Please request a new one."));
    case OtpService::Outcome::locked:
        return Reply::json(response, codeAnswer(423, "Too many wrong codes. Please request a new code."));
    // Leaves the switch for the 404 answer below it.
    case OtpService::Outcome::missing:
        break;
    }
    Reply::json(response, codeAnswer(404, "No code is waiting for this number. Please request a new one."));
}

void AuthRoutes::completeProfile(const httplib::Request &request, httplib::Response &response) {
    const std::string userId = m_auth.require(request);
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "ProfileRequest");
    const QString userName = fields.text("username").trimmed();
    if (userName.isEmpty())
        throw HttpFailure::badRequest("The user name must not be empty.");
    // A gender that is left out reads as empty, which is accepted and passed on to updateProfile
    // as an empty string, as is a missing imageUrl.
    const QString gender = fields.textOr("gender", QString());
    if (!gender.isEmpty() && gender != QStringLiteral("M") && gender != QStringLiteral("F"))
        throw HttpFailure::badRequest("The gender must be M or F.");
    const QString imageUrl = fields.textOr("imageUrl", QString());
    // The phone number is optional, but if sent it must lead to the caller's own account. A number
    // without an account gives an empty optional, which also differs from userId and is refused.
    if (const auto phone = fields.optionalText("phoneNumber");
        phone && m_users.idByPhone(phone->toStdString()) != userId)
        throw HttpFailure::forbidden("You can only complete your own profile.");
    m_users.updateProfile(userId, userName.toStdString(), gender.toStdString(), imageUrl.toStdString());
    Reply::json(response, m_users.user(userId).toJson());
}
