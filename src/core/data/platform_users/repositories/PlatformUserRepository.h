#pragma once

#include "core/data/platform_users/data_sources/PlatformUserRemoteDataSource.h"
#include "core/failures/NoParams.h"
#include "core/failures/Result.h"

#include <memory>

// Platform user calls as results: every error becomes a Failure with the
// error's text; nothing is thrown.
class PlatformUserRepository : public std::enable_shared_from_this<PlatformUserRepository> {
public:
    explicit PlatformUserRepository(std::shared_ptr<PlatformUserRemoteDataSource> remoteDataSource);

    QCoro::Task<Result<QList<UserModel>>> getAllPlatformsUsers();
    QCoro::Task<Result<UserModel>> createNewUser(CreatePlatformUserRequestModel request);
    QCoro::Task<Result<NoParams>> updateUser(CreatePlatformUserRequestModel request);
    QCoro::Task<Result<NoParams>> changeUserActivation(QString resourceId, double active);
    QCoro::Task<Result<QList<PlatformUserResponsibility>>> getAdminResponsibilities(QString userId);

private:
    std::shared_ptr<PlatformUserRemoteDataSource> m_remoteDataSource;
};
