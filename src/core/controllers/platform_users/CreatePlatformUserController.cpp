/*
 * Drives a form that either creates a platform user from a phone number or changes the type and
 * responsibilities of an existing one; the presence of an edited user decides which. onInit()
 * fills the type and starts fetching the stored responsibilities, selectUserType() replaces both
 * through the picker page, and save() sends them through the repository. The coroutines that touch
 * members after a wait hold a QPointer to the controller and stop when it is gone, since the page
 * can close before the answer comes.
 */
#include "core/controllers/platform_users/CreatePlatformUserController.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/controllers/platform_users/PlatformUsersController.h"
#include "core/data/platform_users/repositories/PlatformUserRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "core/utils/validators/MyPhoneNumberValidator.h"
#include "records/platform_user/ResponsibilityPickerArguments.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"

#include <QPointer>
#include <QVariant>

namespace {

// The national numbers the form takes start after the trunk zero.
const QString kFirstDigit = QStringLiteral("1");

// The length given to the validator leaves out the leading zero, which createNewUser() puts in
// front when it sends the number.
MyFieldValidatorRules<PhoneNumber> phoneRules() {
    return {std::make_shared<MyPhoneNumberValidator>(CreatePlatformUserController::kPhoneDigits)};
}

// Compares the type text alone, over all the types the user holds, so a user with several types
// matches on any one of them. No types gives false.
bool hasTypeText(const UserModel &user, const QString &type) {
    for (const UserTypeModel &userType : user.types) {
        if (userType.type == type)
            return true;
    }
    return false;
}

// Both modes send this same body. It owns its values, so a change in the form while the request
// runs does not reach what is being sent.
CreatePlatformUserRequestModel request(QString phoneNumber, const std::optional<UserTypeModel> &type,
                                       QList<PlatformUserResponsibility> responsibilities) {
    CreatePlatformUserRequestModel body;
    body.phoneNumber = std::move(phoneNumber);
    // With no type chosen the body carries a null string.
    body.userType = type ? type->type : QString();
    body.responsibilities = std::move(responsibilities);
    return body;
}

} // namespace

CreatePlatformUserController::CreatePlatformUserController(UserModelPtr editedUser,
                                                           std::shared_ptr<PlatformUserRepository> repository,
                                                           QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_editedUser(std::move(editedUser)) {
    // The field starts with the first digit in edit mode too, but updateUser() takes the number
    // from the edited record and not from here.
    m_validator.addField<PhoneNumber>(phoneField, std::make_shared<TextController>(kFirstDigit), true,
                                      QStringLiteral("Phone"), phoneRules());
}

void CreatePlatformUserController::onInit() {
    if (!m_editedUser)
        return;
    // Set before the fetch starts, so the type is known while the responsibilities are still on
    // their way.
    m_selectedType = UserModelX::dashboardType(*m_editedUser);
    startDetached(getResponsibilities(), QStringLiteral("Loading the user's responsibilities"));
}

// The text controller held by the validator is the one place the number is kept: validation and
// createNewUser() both use it, so no copy has to be kept in step.
void CreatePlatformUserController::setPhone(const PhoneNumber &phone) {
    if (const auto controller = m_validator.getController(phoneField))
        controller->setText(phone.number);
}

QList<UserTypeModel> CreatePlatformUserController::availableUserTypes(const UserModel *signedIn) {
    // The widest type is tested first, so a user who is both super administrator and administrator
    // gets all four.
    if (signedIn && hasTypeText(*signedIn, UserTypeModel::superAdmin().type))
        return {UserTypeModel::superAdmin(), UserTypeModel::admin(), UserTypeModel::sortingAgent(),
                UserTypeModel::delivery()};
    if (signedIn && hasTypeText(*signedIn, UserTypeModel::admin().type))
        return {UserTypeModel::admin(), UserTypeModel::sortingAgent(), UserTypeModel::delivery()};
    return {};
}

// Two workspaces with three branches and one branch give "Workspaces: 2" and "Branches: (3, 1)",
// the counts standing in the order of the list.
std::optional<QString> CreatePlatformUserController::responsibilitiesSummary() const {
    // Choosing super administrator leaves the picked list in place, so the type has to be tested
    // here as well.
    if (m_responsibilities.isEmpty() ||
        (m_selectedType && m_selectedType->type == UserTypeModel::superAdmin().type))
        return std::nullopt;
    QStringList branchCounts;
    for (const auto &responsibility : m_responsibilities)
        branchCounts << QString::number(responsibility.branchId.size());
    return QStringLiteral("Adding responsibilities :\nWorkspaces: ") +
           QString::number(m_responsibilities.size()) + QStringLiteral("\nBranches: (") +
           branchCounts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QCoro::Task<void> CreatePlatformUserController::selectUserType(UserTypeModel type) {
    // This type needs no picker, so it is taken at once. For the others the type changes only when
    // the picker answers.
    if (type.type == UserTypeModel::superAdmin().type) {
        m_selectedType = type;
        refresh({typeTag});
        co_return;
    }
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator)
        co_return;
    QPointer<CreatePlatformUserController> self(this);
    // The picker receives the current choice, so opening it again continues from there.
    const ResponsibilityPickerArguments arguments{type.type, m_responsibilities};
    const QVariant result =
        co_await navigator->push(QString::fromLatin1(Routes::responsibilitiesPicker), arguments.toArgument());
    if (!self)
        co_return;
    // An answer of another kind, such as none at all, keeps the earlier type and list. An empty
    // list is a real answer and takes the type away with it.
    if (result.canConvert<QList<PlatformUserResponsibility>>()) {
        const auto picked = result.value<QList<PlatformUserResponsibility>>();
        if (picked.isEmpty()) {
            m_responsibilities.clear();
            m_selectedType.reset();
        } else {
            m_selectedType = type;
            m_responsibilities = picked;
        }
    }
    refresh({typeTag});
}

// Does nothing while a request runs, so a second tap cannot send the form twice.
QCoro::Task<void> CreatePlatformUserController::save() {
    // An update before the stored responsibilities arrived would send none
    // and clear them on the server.
    if (m_creating || m_loadingResponsibilities)
        co_return;
    if (isEditMode())
        co_await updateUser();
    else
        co_await createNewUser();
}

QCoro::Task<void> CreatePlatformUserController::createNewUser() {
    setCreating(true);
    const auto controller = m_validator.getController(phoneField);
    // The field holds the number without its zero: ten digits typed become eleven characters sent.
    const QString phoneNumber = QStringLiteral("0") + (controller ? controller->text() : QString());
    QPointer<CreatePlatformUserController> self(this);
    const auto repository = m_repository;
    const auto body = request(phoneNumber, m_selectedType, m_responsibilities);
    const auto result = co_await repository->createNewUser(body);
    if (!self)
        co_return;
    // Cleared before the outcome is looked at, so a failed save leaves a form that can be sent
    // again.
    setCreating(false);
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    const auto created = std::make_shared<UserModel>(result.value());
    // A new list page takes the created user (it has a controller of its
    // own; the list below the form keeps its own).
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->replace(QString::fromLatin1(Routes::platformUsers), QVariant::fromValue(created));
    // Uses the local number and no member, so the message does not depend on the controller
    // outliving the page change.
    SnackBarService::showSuccess(phoneNumber + QStringLiteral(" is added successfully"));
}

QCoro::Task<void> CreatePlatformUserController::updateUser() {
    if (!m_editedUser)
        co_return;
    setCreating(true);
    QPointer<CreatePlatformUserController> self(this);
    const auto repository = m_repository;
    // The record and the type are held locally, so the type written back below is the one the
    // server accepted, even if another is chosen meanwhile.
    const UserModelPtr edited = m_editedUser;
    const auto type = m_selectedType;
    const auto body = request(edited->phoneNumber, type, m_responsibilities);
    const auto result = co_await repository->updateUser(body);
    if (!self)
        co_return;
    // On failure the record stays untouched and the form stays open.
    if (!result.isValue()) {
        setCreating(false);
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // The list page shares this record and redraws it once the form is closed, see
    // PlatformUsersController::goToEdit().
    if (type)
        UserModelX::setDashboardType(*edited, *type);
    setCreating(false);
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->pop();
    SnackBarService::showSuccess(PlatformUsersController::nameOrUser(*edited) +
                                 QStringLiteral(" is updated successfully"));
}

QCoro::Task<void> CreatePlatformUserController::getResponsibilities() {
    if (!m_editedUser)
        co_return;
    QPointer<CreatePlatformUserController> self(this);
    const auto repository = m_repository;
    const QString userId = m_editedUser->id;
    // save() returns early while this is set. It is cleared on success and on failure alike,
    // otherwise saving would stay blocked.
    m_loadingResponsibilities = true;
    refresh({creatingTag});
    const auto result = co_await repository->getAdminResponsibilities(userId);
    if (!self)
        co_return;
    m_loadingResponsibilities = false;
    refresh({creatingTag});
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    m_responsibilities = result.value();
    // The summary under the type chips shows them now, not at some later rebuild.
    refresh({typeTag});
}

void CreatePlatformUserController::setCreating(bool creating) {
    m_creating = creating;
    refresh({creatingTag});
}
