#pragma once

#include "core/controllers/MyController.h"
#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/PhoneNumber.h"
#include "records/platform_user/PlatformUserResponsibility.h"
#include "records/user/UserModelPtr.h"
#include "records/user/UserTypeModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class PlatformUserRepository;

// The platform user form: a new user from a phone number and a user type, or
// a new type and responsibilities for an existing user (the edited record is
// changed in place once the server accepts). Types below super administrator
// take their responsibilities from the picker. Widget-free.
class CreatePlatformUserController : public MyController {
    Q_OBJECT
public:
    static inline const QString phoneField = QStringLiteral("phone");
    static inline const QString typeTag = QStringLiteral("selectUserType");
    static inline const QString creatingTag = QStringLiteral("creatingUser");
    static constexpr int kPhoneDigits = 10;

    // No edited user: create mode. The repository comes from the service
    // registry when none is given.
    explicit CreatePlatformUserController(UserModelPtr editedUser = nullptr,
                                          std::shared_ptr<PlatformUserRepository> repository = nullptr,
                                          QObject *parent = nullptr);

    MyFormValidator *formValidator() { return &m_validator; }
    bool isEditMode() const { return m_editedUser != nullptr; }
    const UserModelPtr &editedUser() const { return m_editedUser; }
    const std::optional<UserTypeModel> &selectedType() const { return m_selectedType; }
    bool creating() const { return m_creating; }
    // The edited user's stored responsibilities are on their way; saving
    // waits for them.
    bool loadingResponsibilities() const { return m_loadingResponsibilities; }
    const QList<PlatformUserResponsibility> &responsibilities() const { return m_responsibilities; }

    // In edit mode: the edited user's type, and its responsibilities fetched.
    void onInit();
    // The phone input's value on every change.
    void setPhone(const PhoneNumber &phone);
    // The types the signed-in user may give: all four for a super
    // administrator, the three below it for an administrator, else none.
    static QList<UserTypeModel> availableUserTypes(const UserModel *signedIn);
    // The summary under the type chips; none while it is not shown (no
    // responsibilities, or a super administrator).
    std::optional<QString> responsibilitiesSummary() const;

    QCoro::Task<void> selectUserType(UserTypeModel type);
    // The form has been validated: create or update by mode.
    QCoro::Task<void> save();
    QCoro::Task<void> createNewUser();
    QCoro::Task<void> updateUser();
    QCoro::Task<void> getResponsibilities();

private:
    void setCreating(bool creating);

    MyFormValidator m_validator;
    std::shared_ptr<PlatformUserRepository> m_repository;
    UserModelPtr m_editedUser;
    std::optional<UserTypeModel> m_selectedType;
    bool m_creating = false;
    bool m_loadingResponsibilities = false;
    QList<PlatformUserResponsibility> m_responsibilities;
};
