/*
 * Keeps the full list of platform users and a shown list derived from it by a type filter or a
 * search. Both lists hold the same shared records, so an activation or an edit shows in both
 * without copying. The filter and the search each start again from the full list, so one replaces
 * the other instead of narrowing it. Server calls run as coroutines that stop after the wait when
 * the controller is gone, and each outcome refreshes only the sections under the tags concerned.
 */
#include "core/controllers/platform_users/PlatformUsersController.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/session/Session.h"
#include "core/data/platform_users/repositories/PlatformUserRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "records/user/UserModelX.h"

#include <QPointer>
#include <QVariant>

// Built once, on the first call. The entries after the first are compared with a user's type texts
// letter for letter, so a changed spelling here would match nobody.
const QStringList &PlatformUsersController::typeFilters() {
    static const QStringList filters{allTypes, QStringLiteral("SUPER_ADMIN"), QStringLiteral("ADMIN"),
                                     QStringLiteral("SORTING_AGENT"), QStringLiteral("DELIVERY")};
    return filters;
}

PlatformUsersController::PlatformUsersController(std::shared_ptr<PlatformUserRepository> repository,
                                                 QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository))) {}

void PlatformUsersController::onInit() {
    startDetached(getAllPlatformsUsers(), QStringLiteral("Loading the platform users"));
}

QCoro::Task<void> PlatformUsersController::getAllPlatformsUsers() {
    setLoading(true);
    QPointer<PlatformUsersController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->getAllPlatformsUsers();
    if (!self)
        co_return;
    if (result.isValue()) {
        // The answer is copied into new shared records, so a pointer kept from an earlier fetch no
        // longer belongs to the list. A failed fetch leaves the old rows in place.
        m_allUsers.clear();
        for (const UserModel &user : result.value())
            m_allUsers.append(std::make_shared<UserModel>(user));
        m_shownUsers = m_allUsers;
    } else {
        SnackBarService::showError(result.failure().message);
    }
    // Comes after the lists are filled, so the refresh it causes draws the new rows and ends the
    // progress display together.
    setLoading(false);
}

void PlatformUsersController::onSelectedJob(const QString &type) {
    m_selectedType = type;
    // Removing rows from this copy leaves m_allUsers whole, which is what lets the next filter
    // bring them back.
    m_shownUsers = m_allUsers;
    // "ALL" must skip the test, because hasType() would look for a type of that name. With
    // "ADMIN", a user who is both ADMIN and DELIVERY stays.
    if (type != allTypes)
        m_shownUsers.removeIf([&type](const UserModelPtr &user) { return !hasType(*user, type); });
    refresh({filterTag, usersTag});
}

void PlatformUsersController::onSearch(const QString &text) {
    m_selectedType = allTypes;
    m_shownUsers = m_allUsers;
    // An empty text shows everybody again.
    if (!text.isEmpty())
        m_shownUsers.removeIf([&text](const UserModelPtr &user) { return !matchesSearch(*user, text); });
    refresh({usersTag, filterTag});
}

void PlatformUsersController::toggleMobileSearch() {
    m_mobileSearch = !m_mobileSearch;
    refresh({mobileSearchTag});
}

QCoro::Task<void> PlatformUsersController::changeUserActivation(UserModelPtr user) {
    if (!user)
        co_return;
    QPointer<PlatformUsersController> self(this);
    const auto repository = m_repository;
    // Exactly 1 counts as active and anything else is switched on. Read before the wait, so the
    // value stored afterwards is the one that was sent.
    const bool wasActive = user->isUserActivePlatformUser == 1;
    const auto result = co_await repository->changeUserActivation(user->id, wasActive ? 0.0 : 1.0);
    if (!self)
        co_return;
    if (result.isValue()) {
        // Set only once the server has accepted: an active user sends 0.0 and then becomes 0. The
        // message is built from the record, so it must come after this.
        user->isUserActivePlatformUser = wasActive ? 0 : 1;
        SnackBarService::showSuccess(activationMessage(*user));
    } else {
        SnackBarService::showError(result.failure().message);
    }
    // Also runs after a failure, so the switch is drawn again from the unchanged record.
    refresh({activationTag});
}

QCoro::Task<void> PlatformUsersController::goToEdit(UserModelPtr user) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !user)
        co_return;
    QPointer<PlatformUsersController> self(this);
    // Passes the shared pointer itself and waits until the form is left, so the form's changes are
    // already in this list's record.
    co_await navigator->push(QString::fromLatin1(Routes::createPlatformUser), QVariant::fromValue(user));
    if (!self)
        co_return;
    // The form changed the very record in place.
    refresh({usersTag});
}

QCoro::Task<void> PlatformUsersController::goToCreateUser() {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator)
        co_return;
    QPointer<PlatformUsersController> self(this);
    const QVariant result = co_await navigator->push(QString::fromLatin1(Routes::createPlatformUser));
    if (!self)
        co_return;
    // Leaving the page without a user gives nothing that converts, and the list stays as it is.
    if (result.canConvert<UserModelPtr>())
        addUser(result.value<UserModelPtr>());
}

// Puts the user in both lists without testing the filter or the search, so the new row is visible
// at once.
void PlatformUsersController::addUser(UserModelPtr user) {
    if (!user)
        return;
    m_allUsers.append(user);
    m_shownUsers.append(user);
    refresh({usersTag});
}

bool PlatformUsersController::hasType(const UserModel &user, const QString &type) {
    for (const UserTypeModel &userType : user.types) {
        if (userType.type == type)
            return true;
    }
    return false;
}

// The text "ali" finds "Khalid" by name. A user without a name can still be found by phone number.
bool PlatformUsersController::matchesSearch(const UserModel &user, const QString &text) {
    const bool nameMatches =
        user.userName && !user.userName->isEmpty() && user.userName->contains(text, Qt::CaseInsensitive);
    return nameMatches || user.phoneNumber.contains(text);
}

bool PlatformUsersController::mayManage(const UserModel &user) {
    return UserModelX::hasAuthorityOn(myUser.get(), UserModelX::dashboardType(user));
}

// Reads the state as it is now, so it tells the truth only after the new value is stored.
QString PlatformUsersController::activationMessage(const UserModel &user) {
    const QString state =
        user.isUserActivePlatformUser == 1 ? QStringLiteral("Activated") : QStringLiteral("Deactivated");
    return nameOrUser(user) + QStringLiteral(" is ") + state + QStringLiteral(" successfully");
}

QString PlatformUsersController::nameOrUser(const UserModel &user) {
    return user.userName && !user.userName->isEmpty() ? *user.userName : QStringLiteral("user");
}

void PlatformUsersController::setLoading(bool loading) {
    m_loading = loading;
    refresh({usersTag});
}
