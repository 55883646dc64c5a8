#include "core/data/platform_users/data_sources/PlatformUserRemoteDataSource.h"

#include "core/network/http/HttpModule.h"
#include "core/network/http/RequestScope.h"
#include "records/JsonRead.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceModelX.h"

namespace {

nlohmann::ordered_json activationBody(const QString &resourceId, double active) {
    nlohmann::ordered_json body;
    body["resourceId"] = resourceId.toStdString();
    body["active"] = active;
    return body;
}

QList<PlatformUserResponsibility> readResponsibilities(const nlohmann::json &answer) {
    const QList<WorkspaceModelPtr> workspaces =
        JsonRead::recordList<WorkspaceModel>(answer, "WorkspaceModel");
    QList<PlatformUserResponsibility> responsibilities;
    responsibilities.reserve(workspaces.size());
    for (const WorkspaceModelPtr &workspace : workspaces)
        responsibilities.append(WorkspaceModelX::toPlatformUserResponsibilityModel(*workspace));
    return responsibilities;
}

} // namespace

PlatformUserRemoteDataSource::PlatformUserRemoteDataSource(std::shared_ptr<HttpModule> httpModule)
    : m_httpModule(RequestScope::bind(std::move(httpModule))) {}

QCoro::Task<QList<UserModel>> PlatformUserRemoteDataSource::getAllPlatformUsers() {
    const auto self = shared_from_this();
    const nlohmann::json answer = co_await m_httpModule->get(QStringLiteral("/api/manage/users/all"),
                                                             HttpHeaders(), QueryParams(), Expect::list);
    QList<UserModel> users = JsonRead::recordList<UserModel>(answer, "UserModel");
    co_return users;
}

QCoro::Task<UserModel> PlatformUserRemoteDataSource::createNewUser(CreatePlatformUserRequestModel request) {
    const auto self = shared_from_this();
    HttpBody body = request.toJson();
    const nlohmann::json answer =
        co_await m_httpModule->post(QStringLiteral("/api/manage/users"), std::move(body));
    UserModel user = UserModel::fromJson(answer);
    co_return user;
}

QCoro::Task<NoParams> PlatformUserRemoteDataSource::updateUser(CreatePlatformUserRequestModel request) {
    const auto self = shared_from_this();
    HttpBody body = request.toJson();
    PutOptions options;
    options.expect = Expect::any;
    co_await m_httpModule->put(QStringLiteral("/api/manage/users/update"), std::move(body), options);
    co_return NoParams();
}

QCoro::Task<NoParams> PlatformUserRemoteDataSource::changeUserActivation(QString resourceId, double active) {
    const auto self = shared_from_this();
    HttpBody body = activationBody(resourceId, active);
    PutOptions options;
    options.expect = Expect::any;
    co_await m_httpModule->put(QStringLiteral("/api/manage/users/change-status"), std::move(body), options);
    co_return NoParams();
}

QCoro::Task<QList<PlatformUserResponsibility>>
PlatformUserRemoteDataSource::getAdminResponsibilities(QString userId) {
    const auto self = shared_from_this();
    QueryParams query;
    query.append({QStringLiteral("userId"), userId});
    const nlohmann::json answer = co_await m_httpModule->get(QStringLiteral("/api/admin/workspaces/user"),
                                                             HttpHeaders(), query, Expect::list);
    QList<PlatformUserResponsibility> responsibilities = readResponsibilities(answer);
    co_return responsibilities;
}
