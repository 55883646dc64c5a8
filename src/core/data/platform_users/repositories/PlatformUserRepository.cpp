#include "core/data/platform_users/repositories/PlatformUserRepository.h"

PlatformUserRepository::PlatformUserRepository(std::shared_ptr<PlatformUserRemoteDataSource> remoteDataSource)
    : m_remoteDataSource(std::move(remoteDataSource)) {}

QCoro::Task<Result<QList<UserModel>>> PlatformUserRepository::getAllPlatformsUsers() {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getAllPlatformUsers());
}

QCoro::Task<Result<UserModel>> PlatformUserRepository::createNewUser(CreatePlatformUserRequestModel request) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->createNewUser(std::move(request)));
}

QCoro::Task<Result<NoParams>> PlatformUserRepository::updateUser(CreatePlatformUserRequestModel request) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->updateUser(std::move(request)));
}

QCoro::Task<Result<NoParams>> PlatformUserRepository::changeUserActivation(QString resourceId,
                                                                           double active) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->changeUserActivation(std::move(resourceId), active));
}

QCoro::Task<Result<QList<PlatformUserResponsibility>>>
PlatformUserRepository::getAdminResponsibilities(QString userId) {
    const auto self = shared_from_this();
    co_return co_await toResult(m_remoteDataSource->getAdminResponsibilities(std::move(userId)));
}
