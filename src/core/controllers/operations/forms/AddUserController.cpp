/*
 * Collects a phone number, a role and branches for one workspace and sends them as an invitation
 * or as an access change. The constructor settles which: save() takes the update path when a user
 * was given and the invitation path otherwise. Both paths raise m_saving first, copy what they
 * need across the wait, and test the guarded self pointer before touching members again.
 * Selections pass through ownBranches(), so m_branches holds records of m_workspace.
 */
#include "core/controllers/operations/forms/AddUserController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/forms/FormPageClosing.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/services/SnackBarService.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"

namespace {

// Two different records match only when both have an id and the ids are equal; records without ids
// match only themselves. Two null pointers also count as the same.
bool sameBranch(const BranchModelPtr &a, const BranchModelPtr &b) {
    return a == b || (a && b && a->id && b->id && *a->id == *b->id);
}

QStringList idsOf(const QList<BranchModelPtr> &branches) {
    QStringList ids;
    // A branch without an id still gives an entry, an empty string, so the result is as long as
    // the input. The pointers must not be null.
    for (const auto &branch : branches)
        ids.append(branch->id.value_or(QString()));
    return ids;
}

// After an access change the user's responsibility for the workspace holds
// the chosen role and exactly the chosen branches, so the next edit starts
// from them. The responsibility gets a workspace record of its own: the
// one it had may be shared with other screens.
void applyAccess(UserModel &user, const WorkspaceModelPtr &workspace, const RoleModel &role,
                 const QList<BranchModelPtr> &branches) {
    UserResponsibilityModel *duty = UserModelX::currentResponsibility(user, workspace->id);
    if (!duty) {
        UserResponsibilityModel added;
        added.workspace = workspace;
        added.active = 1;
        user.responsibilities.append(added);
        // Taken after the append, so the writes below reach the stored element and not the local
        // one it was copied from.
        duty = &user.responsibilities.last();
    }
    duty->role = role;
    duty->workspace = duty->workspace->copyWith({});
    duty->workspace->branches = branches;
}

} // namespace

// A null workspace is replaced by an empty record, so the other methods can dereference
// m_workspace without a check.
AddUserController::AddUserController(WorkspaceModelPtr workspace, UserModelPtr user, const PageEntry *page,
                                     std::shared_ptr<SetupWorkspaceRepository> repository, QObject *parent)
    : MyController(parent)
    , m_workspace(workspace ? std::move(workspace) : std::make_shared<WorkspaceModel>())
    , m_user(std::move(user))
    , m_repository(ownRepository(std::move(repository)))
    , m_page(page) {
    m_validator.addField<QString>(phoneField,
                                  std::make_shared<TextController>(m_user ? m_user->phoneNumber : QString()),
                                  true, QStringLiteral("User phone number"));
    if (!m_user)
        return;
    // Without a responsibility for this workspace the role stays unset, and save() does nothing
    // until selectRole() is called.
    if (const auto *duty = UserModelX::currentResponsibility(*m_user, m_workspace->id)) {
        m_role = duty->role;
        // The user's branches in this workspace, as this workspace lists them.
        m_branches = ownBranches(duty->workspace ? duty->workspace->branches : QList<BranchModelPtr>{});
    }
}

AddUserController::~AddUserController() = default;

// Looks each given branch up in the workspace with sameBranch(). With workspace branches 1 and 2,
// the input 2, 9, 2 gives just 2: 9 is not found, and the second 2 leads to a record already
// taken. Comparing pointers is enough for repeats because the workspace's own records are
// collected.
QList<BranchModelPtr> AddUserController::ownBranches(const QList<BranchModelPtr> &branches) const {
    QList<BranchModelPtr> own;
    for (const auto &branch : branches) {
        const auto offered =
            std::find_if(m_workspace->branches.begin(), m_workspace->branches.end(),
                         [&](const BranchModelPtr &candidate) { return sameBranch(branch, candidate); });
        if (offered != m_workspace->branches.end() && !own.contains(*offered))
            own.append(*offered);
    }
    return own;
}

QCoro::Task<void> AddUserController::loadRoles() {
    QPointer<AddUserController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->getRoles();
    if (!self)
        co_return;
    if (result.isValue())
        m_roles = result.value();
    else
        SnackBarService::showError(result.failure().message);
    refresh();
}

void AddUserController::selectRole(const RoleModel &role) {
    m_role = role;
}

void AddUserController::selectBranches(const QList<BranchModelPtr> &branches) {
    m_branches = ownBranches(branches);
}

QCoro::Task<void> AddUserController::save() {
    if (m_saving || !m_role)
        co_return;
    if (editing())
        co_await updateUserAccess();
    else
        co_await addNewUser();
}

QCoro::Task<void> AddUserController::addNewUser() {
    // Raised before the wait, so a second press of save returns at once.
    setSaving(true);
    CreateUserRequestModel request;
    request.phoneNumber = m_validator.getController(phoneField)->text();
    request.workspaceId = m_workspace->id.value_or(QString());
    request.roleId = m_role->id.value_or(QString());
    request.branchesIds = idsOf(m_branches);
    const QString phone = request.phoneNumber;

    QPointer<AddUserController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->addUser(request);
    if (!self)
        co_return; // the page and its controller are gone
    // Lowered while the controller is known to exist. Closing the page may destroy it, so the
    // lines after closeFormPage() use locals and static texts only.
    setSaving(false);
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    closeFormPage(page, QVariant::fromValue(std::make_shared<UserModel>(result.value())));
    SnackBarService::showSuccess(phone + addedSuffix);
}

QCoro::Task<void> AddUserController::updateUserAccess() {
    setSaving(true);
    // These copies outlive both the wait and the controller. The role or the branches may be
    // selected anew while the request runs, and applyAccess() has to record what was sent, not
    // what is selected by then.
    const UserModelPtr user = m_user;
    const WorkspaceModelPtr workspace = m_workspace;
    const RoleModel role = *m_role;
    const QList<BranchModelPtr> branches = ownBranches(m_branches);
    UpdateUserAccessRequestModel request;
    request.userId = user->id;
    request.workspaceId = workspace->id.value_or(QString());
    request.roleId = role.id.value_or(QString());
    request.branchesId = idsOf(branches);

    QPointer<AddUserController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->updateUserAccess(request);
    // The server holds the new access, so the user the management page
    // lists takes it, even when this page has closed meanwhile.
    if (result.isValue())
        applyAccess(*user, workspace, role, branches);
    if (!self)
        co_return; // the page and its controller are gone
    setSaving(false);
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    closeFormPage(page);
    SnackBarService::showSuccess(updatedMessage);
}

void AddUserController::setSaving(bool saving) {
    m_saving = saving;
    refresh();
}
