/*
 * Sends the sign-in requests and reduces each answer to a token or a number. A session takes three
 * calls in order: login yields a token, sendCode asks for a code, and verifyCode opens the token
 * that login returned.
 */
#include "RawClient.h"

#include "core/config/env/Env.h"

#include <nlohmann/json.hpp>

namespace {
httplib::Headers appHeaders() {
    return {{"appId", Env::adminAppId().toStdString()}};
}
} // namespace

// "01000000003" with the action "send" gives /otp/send/1000000003?countryCode=20. The phone must
// not be empty, or substr(1) throws.
std::string RawClient::otpPath(const char *action, const std::string &phone) {
    // The console sends the number without its first 0, and the country code.
    return std::string("/otp/") + action + "/" + phone.substr(1) + "?countryCode=20";
}

std::optional<std::string> RawClient::login(const std::string &phone) {
    nlohmann::json body;
    body["phoneNum"] = phone;
    body["timestamp"] = "2024-05-01T09:07";
    const auto answer = m_client.Post("/auth/login", {{"PackageID", Env::adminAppId().toStdString()}},
                                      body.dump(), "application/json");
    if (!answer || answer->status != 200 || !answer->has_header("authorization"))
        return std::nullopt;
    return answer->get_header_value("authorization");
}

int RawClient::sendCode(const std::string &phone) {
    const auto answer = m_client.Post(otpPath("send", phone), appHeaders(), "", "text/plain");
    return answer ? answer->status : -1;
}

int RawClient::verifyCode(const std::string &phone, const std::string &code) {
    const auto answer =
        m_client.Post(otpPath("verify", phone) + "&pinCode=" + code, appHeaders(), "", "text/plain");
    if (!answer || answer->status != 200)
        return -1;
    // A refusal can arrive under HTTP 200, so the body's code decides. A JSON object without one
    // gives -1, and a body that is not JSON throws.
    return nlohmann::json::parse(answer->body).value("code", -1);
}

std::string RawClient::session(const std::string &phone) {
    const auto token = login(phone);
    if (!token || sendCode(phone) != 200 || verifyCode(phone, ServerProcess::kCode) != 200)
        return {};
    return *token;
}
