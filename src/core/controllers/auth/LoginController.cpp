/*
 * Runs the sign-in as a chain of requests: signIn() sends the phone number, stores the returned
 * user in myUser and goes on to sendOtp(), and verifyOtp() then checks the typed code and opens
 * the dashboard. The request state covers the phone stage and a separate flag covers the code
 * check; changing either refreshes the page. After each awaited request the coroutine first checks
 * that the controller still exists.
 */
#include "core/controllers/auth/LoginController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/session/Session.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "core/utils/validators/MyLengthValidator.h"
#include "core/utils/validators/MyPhoneNumberValidator.h"

#include <QPointer>
#include <QVariantMap>

namespace {

MyFieldValidatorRules<PhoneNumber> phoneRules() {
    return {std::make_shared<MyPhoneNumberValidator>(LoginController::kPhoneDigits)};
}

// The same length is given for both bounds, so they leave no range around six characters.
MyFieldValidatorRules<QString> otpRules() {
    return {std::make_shared<MyLengthValidator>(LoginController::kOtpLength, LoginController::kOtpLength)};
}

QVariantMap signInRequest(const QString &phoneNumber, const QString &countryCode) {
    QVariantMap request;
    request[QStringLiteral("phoneNumber")] = phoneNumber;
    request[QStringLiteral("countryCode")] = countryCode;
    return request;
}

} // namespace

LoginController::LoginController(std::shared_ptr<SignInRepository> repository, QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository))) {
    m_validator.addField<PhoneNumber>(QStringLiteral("phone"), std::make_shared<TextController>(), true,
                                      QStringLiteral("Phone"), phoneRules());
    registerOtpField();
}

void LoginController::registerOtpField() {
    m_validator.addField<QString>(QStringLiteral("otp"), std::make_shared<TextController>(), true,
                                  QStringLiteral("otp code"), otpRules());
}

void LoginController::setPhone(const PhoneNumber &phone) {
    m_phone = phone;
    // For "+20" and "1012345678" this keeps "+201012345678" as the number and "20" as the country
    // code.
    m_phoneNumber = phone.countryCode + phone.number;
    m_countryCode = QString(phone.countryCode).remove(QLatin1Char('+'));
    if (const auto controller = m_validator.getController(QStringLiteral("phone")))
        controller->setText(phone.number);
}

std::optional<PhoneNumber> LoginController::phoneValue() const {
    if (m_phone.number.isEmpty())
        return std::nullopt;
    return m_phone;
}

QString LoginController::nationalForm(QString phoneNumber) {
    // "+2001012345678" becomes "001012345678" here, and the step below then makes it
    // "01012345678". A number without "+2" or a leading "00" comes back unchanged.
    const auto plusTwo = phoneNumber.indexOf(QStringLiteral("+2"));
    if (plusTwo >= 0)
        phoneNumber.remove(plusTwo, 2);
    if (phoneNumber.startsWith(QStringLiteral("00")))
        phoneNumber.remove(0, 1);
    return phoneNumber;
}

bool LoginController::validateForm() const {
    if (m_validateForm)
        return m_validateForm();
    const auto validation = m_validator.getValidation<PhoneNumber>(QStringLiteral("phone"));
    // The check gives back something only when it objects, so an empty result means valid. A phone
    // field without a check counts as invalid.
    return validation && !(*validation)(phoneValue());
}

QCoro::Task<void> LoginController::signIn() {
    // Both strings stay empty until setPhone() has run, so a page check that passes too early
    // still sends nothing and leaves the state alone.
    if (!validateForm() || m_countryCode.isEmpty() || m_phoneNumber.isEmpty())
        co_return;
    setRequestState(RequestState::loading);
    // The member itself is rewritten. Trying again without a new setPhone() is harmless for
    // "01012345678", which nationalForm() leaves as it is.
    m_phoneNumber = nationalForm(m_phoneNumber);

    QPointer<LoginController> self(this);
    // This copy keeps the repository alive through the request even if the controller is deleted
    // meanwhile.
    const auto repository = m_repository;
    const auto request = signInRequest(m_phoneNumber, m_countryCode);
    const auto result = co_await repository->signIn(request);
    if (!self)
        co_return;
    if (!result.isValue()) {
        setRequestState(RequestState::error);
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // The user is known from here on, but isLoggedIn is not touched: the code is still to be
    // verified.
    myUser = std::make_shared<UserModel>(result.value());
    // The state is still loading at this point; sendOtp() settles it as success or error.
    co_await sendOtp();
}

QCoro::Task<void> LoginController::sendOtp() {
    QPointer<LoginController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->sendOtp();
    if (!self)
        co_return;
    // A failed send leaves the phone stage in error, even when sendOtp() was called on its own to
    // send another code.
    if (!result.isValue()) {
        setRequestState(RequestState::error);
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    setRequestState(RequestState::success);
    SnackBarService::showSuccess(QStringLiteral("Code sent successfully"));
}

QCoro::Task<void> LoginController::verifyOtp() {
    setVerifying(true);
    const QString otp = m_validator.getData().value(QStringLiteral("otp"));

    QPointer<LoginController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->verifyOtp(otp);
    if (!self)
        co_return;
    // Cleared before the outcome is looked at, so a rejected code does not leave the form busy.
    setVerifying(false);
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->replaceAll(QString::fromLatin1(Routes::dashboard));
    // Opening the dashboard runs page code that may delete this controller; in that case the
    // success message is dropped.
    if (!self)
        co_return;
    SnackBarService::showSuccess(QStringLiteral("Code verified successfully"));
}

// Goes back to the phone stage but keeps the entered number and country code.
void LoginController::editPhone() {
    setRequestState(RequestState::initial);
}

void LoginController::setRequestState(RequestState state) {
    m_requestState = state;
    refresh();
}

void LoginController::setVerifying(bool verifying) {
    m_verifying = verifying;
    refresh();
}
