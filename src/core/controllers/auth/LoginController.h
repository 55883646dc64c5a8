#pragma once

#include "core/controllers/MyController.h"
#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/PhoneNumber.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SignInRepository;

// The two stages of signing in on one form: the phone number (which has a
// one-time code texted) and then the six-digit code. Widget-free: the page
// hands it a way to validate the shown form; outcomes go to the snack bar
// service.
class LoginController : public MyController {
    Q_OBJECT
public:
    // State of the phone stage; success means a code was sent.
    enum class RequestState { initial, loading, success, error };

    static constexpr int kPhoneDigits = 10;
    static constexpr int kOtpLength = 6;

    // The repository comes from the service registry when none is given.
    explicit LoginController(std::shared_ptr<SignInRepository> repository = nullptr,
                             QObject *parent = nullptr);

    MyFormValidator *formValidator() { return &m_validator; }
    RequestState requestState() const { return m_requestState; }
    bool verifying() const { return m_verifying; }
    bool busy() const { return m_requestState == RequestState::loading || m_verifying; }
    const QString &phoneNumber() const { return m_phoneNumber; }
    const QString &countryCode() const { return m_countryCode; }

    // The phone input's value on every change: dial code ("+20") and national number.
    void setPhone(const PhoneNumber &phone);
    // The phone input's value as its check sees it: absent while no number is typed.
    std::optional<PhoneNumber> phoneValue() const;
    // The code input registers its field afresh each time it is shown, so it starts empty.
    void registerOtpField();

    // Validates the shown form (messages under the fields); without one the
    // controller checks the phone value itself.
    void setFormValidation(std::function<bool()> validate) { m_validateForm = std::move(validate); }

    QCoro::Task<void> signIn();
    QCoro::Task<void> sendOtp();
    QCoro::Task<void> verifyOtp();
    void editPhone();

    // "+20" + "1012345678" -> "01012345678": the first "+2" goes, and of a
    // leading "00" one zero goes.
    static QString nationalForm(QString phoneNumber);

private:
    bool validateForm() const;
    void setRequestState(RequestState state);
    void setVerifying(bool verifying);

    MyFormValidator m_validator;
    std::shared_ptr<SignInRepository> m_repository;
    RequestState m_requestState = RequestState::initial;
    bool m_verifying = false;
    PhoneNumber m_phone;
    QString m_phoneNumber;
    QString m_countryCode;
    std::function<bool()> m_validateForm;
};
