#pragma once

#include "core/config/helpers/StorageServiceMixin.h"
#include "core/failures/NoParams.h"
#include "core/failures/Result.h"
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
#include <optional>
#include <utility>

class SetupWorkspaceRemoteDataSource;

// Workspaces, their branches, roles and users, each call giving a Failure
// (with the error's text) or its value and never throwing. Made fresh for
// every caller; holds no state of its own.
class SetupWorkspaceRepository : public StorageServiceMixin,
                                 public std::enable_shared_from_this<SetupWorkspaceRepository> {
public:
    SetupWorkspaceRepository(std::shared_ptr<SetupWorkspaceRemoteDataSource> remoteDataSource,
                             std::shared_ptr<StorageHelper> storageHelper);

    QCoro::Task<Result<std::pair<QList<WorkspaceWrapper>, qint64>>> getWorkspaces(int page, int size);
    QCoro::Task<Result<QList<WorkspaceModelPtr>>> searchWorkspaces(QString query);
    QCoro::Task<Result<WorkspaceWrapper>> getSpecificWorkspaceWithAnalytics(QString workspaceId);
    // `image` is the path of the chosen logo: it is uploaded first, and when
    // the upload fails nothing is sent. Without an image the workspace is
    // created without an image address.
    QCoro::Task<Result<WorkspaceModelPtr>> createWorkspace(WorkspaceModelPtr workspace,
                                                           std::optional<QString> image);
    QCoro::Task<Result<NoParams>> updateWorkspaceName(WorkspaceModelPtr workspace);
    QCoro::Task<Result<NoParams>> updateWorkspaceImageLnk(WorkspaceModelPtr workspace);
    QCoro::Task<Result<NoParams>> updateWorkspaceVerify(bool active, QString workspaceId);
    QCoro::Task<Result<NoParams>> updateWorkspaceActivation(WorkspaceModelPtr workspace);
    QCoro::Task<Result<QList<BranchModelPtr>>> getBranches(QString workspaceId);
    QCoro::Task<Result<QString>> createBranch(BranchModelPtr branch);
    QCoro::Task<Result<NoParams>> updateBranch(BranchModelPtr branch);
    QCoro::Task<Result<QList<RoleModel>>> getRoles();
    QCoro::Task<Result<QList<UserModel>>> getUsers(QString workspaceId);
    QCoro::Task<Result<UserModel>> addUser(CreateUserRequestModel request);
    QCoro::Task<Result<NoParams>> updateUserAccess(UpdateUserAccessRequestModel request);
    QCoro::Task<Result<NoParams>> updateUserActivation(ActivateUserRequestModel request);

private:
    std::shared_ptr<SetupWorkspaceRemoteDataSource> m_remoteDataSource;
};
