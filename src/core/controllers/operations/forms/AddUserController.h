#pragma once

#include "core/controllers/MyController.h"
#include "core/navigation/PageEntry.h"
#include "core/utils/validators/MyFormValidator.h"
#include "records/branch/BranchModel.h"
#include "records/role/RoleModel.h"
#include "records/user/UserModelPtr.h"
#include "records/workspace/WorkspaceModel.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class SetupWorkspaceRepository;

// The workspace user form: invites a user by phone number with a role and
// branches (the page closes with the invited user, a UserModelPtr), or, for
// a given user, changes that user's role and branches in this workspace (the
// page closes without a result). Only branches of this workspace are ever
// chosen or sent.
class AddUserController : public MyController {
    Q_OBJECT
public:
    static inline const QString phoneField = QStringLiteral("user_phone");
    static inline const QString addedSuffix = QStringLiteral(" is added successfully");
    static inline const QString updatedMessage = QStringLiteral("User has been updated successfully");

    // `user` is the user whose access changes (none: invite a new one);
    // `page` the form's own entry on the page stack.
    AddUserController(WorkspaceModelPtr workspace, UserModelPtr user, const PageEntry *page = nullptr,
                      std::shared_ptr<SetupWorkspaceRepository> repository = nullptr,
                      QObject *parent = nullptr);
    ~AddUserController() override;

    MyFormValidator *validator() { return &m_validator; }
    bool editing() const { return m_user != nullptr; }
    bool saving() const { return m_saving; }
    const WorkspaceModelPtr &workspace() const { return m_workspace; }
    const QList<RoleModel> &roles() const { return m_roles; }
    const std::optional<RoleModel> &selectedRole() const { return m_role; }
    const QList<BranchModelPtr> &selectedBranches() const { return m_branches; }

    // Asks for the roles once; a failure leaves them empty and says why.
    QCoro::Task<void> loadRoles();
    void selectRole(const RoleModel &role);
    // The whole chosen set; branches of other workspaces are dropped.
    void selectBranches(const QList<BranchModelPtr> &branches);

    // Invites the entered phone number, or changes the user's access, with
    // the chosen role and branches. Ignored while a save runs or while no
    // role is chosen.
    QCoro::Task<void> save();

private:
    QCoro::Task<void> addNewUser();
    QCoro::Task<void> updateUserAccess();
    // The given branches that belong to this workspace (the workspace's own
    // records), in the given order.
    QList<BranchModelPtr> ownBranches(const QList<BranchModelPtr> &branches) const;
    void setSaving(bool saving);

    MyFormValidator m_validator;
    WorkspaceModelPtr m_workspace;
    UserModelPtr m_user;
    std::shared_ptr<SetupWorkspaceRepository> m_repository;
    QPointer<const PageEntry> m_page;
    bool m_saving = false;
    QList<RoleModel> m_roles;
    std::optional<RoleModel> m_role;
    QList<BranchModelPtr> m_branches;
};
