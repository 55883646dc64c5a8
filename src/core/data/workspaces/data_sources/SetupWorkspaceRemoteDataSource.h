#pragma once

#include "core/failures/NoParams.h"
#include "records/branch/BranchModel.h"
#include "records/requests/ActivateUserRequestModel.h"
#include "records/requests/CreateUserRequestModel.h"
#include "records/requests/UpdateUserAccessRequestModel.h"
#include "records/role/RoleModel.h"
#include "records/user/UserModel.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class TarvexProHttpModule;

// The platform server's requests about workspaces, their branches, roles and
// users. Fails with the HTTP module's errors, or with the reader's error when
// an answer does not read as its records (one bad element fails a whole
// list). Made fresh for every caller; holds no state of its own.
class SetupWorkspaceRemoteDataSource : public std::enable_shared_from_this<SetupWorkspaceRemoteDataSource> {
public:
    // `workspaceHeader` names the header that carries the workspace id on the
    // reads, on branch creation and on the invitation ("WorkSpaceID").
    SetupWorkspaceRemoteDataSource(std::shared_ptr<TarvexProHttpModule> module, QString workspaceHeader);

    // One page (numbered from 0) and the count of all workspaces.
    QCoro::Task<std::pair<QList<WorkspaceWrapper>, qint64>> getWorkspaces(int page, int size);
    QCoro::Task<QList<WorkspaceModelPtr>> searchWorkspaces(QString query);
    QCoro::Task<WorkspaceWrapper> getSpecificWorkspaceWithAnalytics(QString workspaceId);
    // Posts the workspace as it is (its image address already set).
    QCoro::Task<WorkspaceModelPtr> createWorkspace(WorkspaceModelPtr workspace);
    QCoro::Task<NoParams> updateWorkspaceName(WorkspaceModelPtr workspace);
    QCoro::Task<NoParams> updateWorkspaceImageLnk(WorkspaceModelPtr workspace);
    QCoro::Task<NoParams> updateWorkspaceVerify(bool active, QString workspaceId);
    // Sends the workspace's `active` as it is: the caller has already set it
    // to the wanted value.
    QCoro::Task<NoParams> updateWorkspaceActivation(WorkspaceModelPtr workspace);
    QCoro::Task<QList<BranchModelPtr>> getBranches(QString workspaceId);
    // Gives the id of the new branch.
    QCoro::Task<QString> createBranch(BranchModelPtr branch);
    QCoro::Task<NoParams> updateBranch(BranchModelPtr branch);
    QCoro::Task<QList<RoleModel>> getRoles();
    QCoro::Task<QList<UserModel>> getUsers(QString workspaceId);
    QCoro::Task<UserModel> inviteUser(CreateUserRequestModel request);
    QCoro::Task<NoParams> updateUserAccess(UpdateUserAccessRequestModel request);
    // Sent as multipart form data with the fields "userId" and "active".
    QCoro::Task<NoParams> updateUserActivation(ActivateUserRequestModel request);

private:
    std::shared_ptr<TarvexProHttpModule> m_module;
    QString m_workspaceHeader;
};
