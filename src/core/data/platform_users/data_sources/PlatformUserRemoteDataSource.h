#pragma once

#include "core/failures/NoParams.h"
#include "records/platform_user/CreatePlatformUserRequestModel.h"
#include "records/platform_user/PlatformUserResponsibility.h"
#include "records/user/UserModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class HttpModule;

// The platform's own staff on the platform server. Every call sends one
// request; errors reach the caller as exceptions.
class PlatformUserRemoteDataSource : public std::enable_shared_from_this<PlatformUserRemoteDataSource> {
public:
    explicit PlatformUserRemoteDataSource(std::shared_ptr<HttpModule> httpModule);

    QCoro::Task<QList<UserModel>> getAllPlatformUsers();
    QCoro::Task<UserModel> createNewUser(CreatePlatformUserRequestModel request);
    QCoro::Task<NoParams> updateUser(CreatePlatformUserRequestModel request);
    // active: 1.0 switches the user on, 0.0 off; sent as a real.
    QCoro::Task<NoParams> changeUserActivation(QString resourceId, double active);
    // One responsibility per workspace of the answer, over all of its
    // branches; a workspace or branch without an id fails the call.
    QCoro::Task<QList<PlatformUserResponsibility>> getAdminResponsibilities(QString userId);

private:
    std::shared_ptr<HttpModule> m_httpModule;
};
