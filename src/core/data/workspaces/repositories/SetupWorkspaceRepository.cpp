#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"

#include "core/config/env/Env.h"
#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"

SetupWorkspaceRepository::SetupWorkspaceRepository(
    std::shared_ptr<SetupWorkspaceRemoteDataSource> remoteDataSource,
    std::shared_ptr<StorageHelper> storageHelper)
    : StorageServiceMixin(std::move(storageHelper))
    , m_remoteDataSource(std::move(remoteDataSource)) {}

// Each operation keeps the repository (and so its data source) alive until
// the call is over, then hands the data source's outcome over as a result.

QCoro::Task<Result<std::pair<QList<WorkspaceWrapper>, qint64>>>
SetupWorkspaceRepository::getWorkspaces(int page, int size) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getWorkspaces(page, size));
}

QCoro::Task<Result<QList<WorkspaceModelPtr>>> SetupWorkspaceRepository::searchWorkspaces(QString query) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->searchWorkspaces(query));
}

QCoro::Task<Result<WorkspaceWrapper>>
SetupWorkspaceRepository::getSpecificWorkspaceWithAnalytics(QString workspaceId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getSpecificWorkspaceWithAnalytics(workspaceId));
}

QCoro::Task<Result<WorkspaceModelPtr>>
SetupWorkspaceRepository::createWorkspace(WorkspaceModelPtr workspace, std::optional<QString> image) {
    const auto self = shared_from_this();
    std::optional<QString> imageUrl;
    if (image) {
        const auto uploaded =
            co_await toResult(uploadToStorage(*image, Env::tarvexBucket(), Env::workspaceImagesFolder()));
        if (uploaded.isFailure())
            co_return uploaded.failure();
        imageUrl = uploaded.value();
    }
    WorkspaceModel::Changes changes;
    changes.imageUrl = imageUrl; // absent clears it: the body then says "image_url": null
    const WorkspaceModelPtr withImage = workspace->copyWith(changes);
    co_return co_await toResult(m_remoteDataSource->createWorkspace(withImage));
}

QCoro::Task<Result<NoParams>> SetupWorkspaceRepository::updateWorkspaceName(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateWorkspaceName(workspace));
}

QCoro::Task<Result<NoParams>> SetupWorkspaceRepository::updateWorkspaceImageLnk(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateWorkspaceImageLnk(workspace));
}

QCoro::Task<Result<NoParams>> SetupWorkspaceRepository::updateWorkspaceVerify(bool active,
                                                                              QString workspaceId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateWorkspaceVerify(active, workspaceId));
}

QCoro::Task<Result<NoParams>>
SetupWorkspaceRepository::updateWorkspaceActivation(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateWorkspaceActivation(workspace));
}

QCoro::Task<Result<QList<BranchModelPtr>>> SetupWorkspaceRepository::getBranches(QString workspaceId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getBranches(workspaceId));
}

QCoro::Task<Result<QString>> SetupWorkspaceRepository::createBranch(BranchModelPtr branch) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->createBranch(branch));
}

QCoro::Task<Result<NoParams>> SetupWorkspaceRepository::updateBranch(BranchModelPtr branch) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateBranch(branch));
}

QCoro::Task<Result<QList<RoleModel>>> SetupWorkspaceRepository::getRoles() {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getRoles());
}

QCoro::Task<Result<QList<UserModel>>> SetupWorkspaceRepository::getUsers(QString workspaceId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getUsers(workspaceId));
}

QCoro::Task<Result<UserModel>> SetupWorkspaceRepository::addUser(CreateUserRequestModel request) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->inviteUser(request));
}

QCoro::Task<Result<NoParams>>
SetupWorkspaceRepository::updateUserAccess(UpdateUserAccessRequestModel request) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateUserAccess(request));
}

QCoro::Task<Result<NoParams>>
SetupWorkspaceRepository::updateUserActivation(ActivateUserRequestModel request) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateUserActivation(request));
}
