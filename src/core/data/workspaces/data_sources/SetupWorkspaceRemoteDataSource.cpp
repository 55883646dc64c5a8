#include "core/data/workspaces/data_sources/SetupWorkspaceRemoteDataSource.h"

#include "core/config/http_modules/TarvexProHttpModule.h"
#include "core/network/http/RequestScope.h"
#include "core/network/http/UrlPath.h"
#include "records/JsonPage.h"
#include "records/JsonWrite.h"
#include "records/exceptions/AppException.h"

namespace {

// The two user-access writes spell the workspace header this way; the
// server reads them under this exact name.
const QByteArray kUserAccessWorkspaceHeader = "WorkspaceID";

// JSON bodies are built outside the coroutines: GCC 12 cannot compile JSON
// initialiser lists inside one.
nlohmann::ordered_json nameBody(const WorkspaceModel &workspace) {
    nlohmann::ordered_json body;
    body["id"] = JsonWrite::text(workspace.id);
    body["name"] = JsonWrite::text(workspace.name);
    body["imageUrl"] = JsonWrite::text(workspace.imageUrl);
    body["active"] = workspace.active;
    return body;
}

nlohmann::ordered_json imageBody(const WorkspaceModel &workspace) {
    nlohmann::ordered_json body;
    body["id"] = JsonWrite::text(workspace.id);
    body["name"] = JsonWrite::text(workspace.name);
    body["imageUrl"] = JsonWrite::text(workspace.imageUrl);
    return body;
}

nlohmann::ordered_json activationBody(const std::optional<QString> &workspaceId, qint64 active) {
    nlohmann::ordered_json body;
    body["resourceId"] = JsonWrite::text(workspaceId);
    body["active"] = active;
    return body;
}

// The writer output of a request as form fields, one part per key, in the
// writer's order.
MultipartBody formFields(const nlohmann::ordered_json &fields) {
    MultipartBody body;
    for (const auto &[key, value] : fields.items()) {
        const std::string data = value.is_string() ? value.get<std::string>() : value.dump();
        body.parts.append(MultipartPart{QByteArray::fromStdString(key), QByteArray::fromStdString(data),
                                        std::nullopt, std::nullopt});
    }
    return body;
}

HttpHeaders workspaceHeaders(const QByteArray &name, const std::optional<QString> &workspaceId) {
    HttpHeaders headers;
    if (workspaceId)
        headers.set(name, workspaceId->toUtf8());
    return headers;
}

std::pair<QList<WorkspaceWrapper>, qint64> readWorkspacesPage(const nlohmann::json &answer) {
    return JsonRead::page<WorkspaceWrapper>(answer, "WorkspacesPage", "WorkspaceWrapper");
}

} // namespace

SetupWorkspaceRemoteDataSource::SetupWorkspaceRemoteDataSource(std::shared_ptr<TarvexProHttpModule> module,
                                                               QString workspaceHeader)
    : m_module(RequestScope::bind(std::move(module)))
    , m_workspaceHeader(std::move(workspaceHeader)) {}

QCoro::Task<std::pair<QList<WorkspaceWrapper>, qint64>>
SetupWorkspaceRemoteDataSource::getWorkspaces(int page, int size) {
    const auto self = shared_from_this();
    const QueryParams query{{QStringLiteral("page"), QString::number(page)},
                            {QStringLiteral("size"), QString::number(size)}};
    const nlohmann::json answer =
        co_await m_module->get(QStringLiteral("/api/admin/workspaces"), HttpHeaders(), query, Expect::map);
    std::pair<QList<WorkspaceWrapper>, qint64> result = readWorkspacesPage(answer);
    co_return result;
}

QCoro::Task<QList<WorkspaceModelPtr>> SetupWorkspaceRemoteDataSource::searchWorkspaces(QString query) {
    const auto self = shared_from_this();
    const QueryParams params{{QStringLiteral("query"), query}};
    const nlohmann::json answer =
        co_await m_module->get(QStringLiteral("/api/workspace/search"), HttpHeaders(), params, Expect::list);
    QList<WorkspaceModelPtr> workspaces = JsonRead::recordList<WorkspaceModel>(answer, "WorkspaceModel");
    co_return workspaces;
}

QCoro::Task<WorkspaceWrapper>
SetupWorkspaceRemoteDataSource::getSpecificWorkspaceWithAnalytics(QString workspaceId) {
    const auto self = shared_from_this();
    const QString path = UrlPath::join(QStringLiteral("/api/admin/workspaces"), {workspaceId});
    const nlohmann::json answer = co_await m_module->get(path, HttpHeaders(), QueryParams(), Expect::map);
    WorkspaceWrapper wrapper = WorkspaceWrapper::fromJson(answer);
    co_return wrapper;
}

QCoro::Task<WorkspaceModelPtr> SetupWorkspaceRemoteDataSource::createWorkspace(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = workspace->toJson();
    PostOptions options;
    const nlohmann::json answer = co_await m_module->post(QStringLiteral("/api/workspace"), body, options);
    WorkspaceModelPtr created = WorkspaceModel::fromJson(answer);
    co_return created;
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateWorkspaceName(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = nameBody(*workspace);
    PutOptions options;
    options.expect = Expect::any; // read, then dropped
    co_await m_module->put(QStringLiteral("/api/workspace"), body, options);
    co_return NoParams();
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateWorkspaceImageLnk(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = imageBody(*workspace);
    PutOptions options;
    options.expect = Expect::any;
    co_await m_module->put(QStringLiteral("/api/workspace"), body, options);
    co_return NoParams();
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateWorkspaceVerify(bool active,
                                                                            QString workspaceId) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = activationBody(workspaceId, active ? 1 : 0);
    PutOptions options;
    options.expect = Expect::any;
    co_await m_module->put(QStringLiteral("/api/admin/workspaces/change-verify"), body, options);
    co_return NoParams();
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateWorkspaceActivation(WorkspaceModelPtr workspace) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = activationBody(workspace->id, workspace->active);
    PostOptions options;
    options.expect = Expect::any;
    co_await m_module->post(QStringLiteral("/api/workspace/change-activation"), body, options);
    co_return NoParams();
}

QCoro::Task<QList<BranchModelPtr>> SetupWorkspaceRemoteDataSource::getBranches(QString workspaceId) {
    const auto self = shared_from_this();
    const QString path = UrlPath::join(QStringLiteral("/api/branches/workspace"), {workspaceId});
    const HttpHeaders headers = workspaceHeaders(m_workspaceHeader.toUtf8(), workspaceId);
    const nlohmann::json answer = co_await m_module->get(path, headers, QueryParams(), Expect::list);
    QList<BranchModelPtr> branches = JsonRead::recordList<BranchModel>(answer, "BranchModel");
    co_return branches;
}

QCoro::Task<QString> SetupWorkspaceRemoteDataSource::createBranch(BranchModelPtr branch) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = branch->toJson();
    PostOptions options;
    options.headers = workspaceHeaders(m_workspaceHeader.toUtf8(), branch->workSpaceId);
    options.expect = Expect::any;
    const nlohmann::json answer = co_await m_module->post(QStringLiteral("/api/branches"), body, options);
    // The answer is the new id as text; anything else is an answer of the
    // wrong shape, reported as the module reports its own parsing failures.
    if (!answer.is_string()) {
        m_module->log()->console(QStringLiteral("FormatException: the new branch id is %1, not text")
                                     .arg(QString::fromLatin1(answer.type_name())),
                                 LogType::fatal);
        throw AppException(QStringLiteral("There is something wrong while trying to parse the data!"));
    }
    QString id = QString::fromStdString(answer.get<std::string>());
    co_return id;
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateBranch(BranchModelPtr branch) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = branch->toJson();
    PutOptions options;
    options.canParseResponse = false;
    co_await m_module->put(QStringLiteral("/api/branches"), body, options);
    co_return NoParams();
}

QCoro::Task<QList<RoleModel>> SetupWorkspaceRemoteDataSource::getRoles() {
    const auto self = shared_from_this();
    const nlohmann::json answer =
        co_await m_module->get(QStringLiteral("/api/roles"), HttpHeaders(), QueryParams(), Expect::list);
    QList<RoleModel> roles = JsonRead::recordList<RoleModel>(answer, "RoleModel");
    co_return roles;
}

QCoro::Task<QList<UserModel>> SetupWorkspaceRemoteDataSource::getUsers(QString workspaceId) {
    const auto self = shared_from_this();
    const HttpHeaders headers = workspaceHeaders(m_workspaceHeader.toUtf8(), workspaceId);
    const nlohmann::json answer = co_await m_module->get(QStringLiteral("/api/responsibilities/all-users"),
                                                         headers, QueryParams(), Expect::list);
    QList<UserModel> users = JsonRead::recordList<UserModel>(answer, "UserModel");
    co_return users;
}

QCoro::Task<UserModel> SetupWorkspaceRemoteDataSource::inviteUser(CreateUserRequestModel request) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = request.toJson();
    PostOptions options;
    options.headers = workspaceHeaders(m_workspaceHeader.toUtf8(), request.workspaceId);
    const nlohmann::json answer =
        co_await m_module->post(QStringLiteral("/api/responsibilities/new-user"), body, options);
    UserModel user = UserModel::fromJson(answer);
    co_return user;
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateUserAccess(UpdateUserAccessRequestModel request) {
    const auto self = shared_from_this();
    const nlohmann::ordered_json body = request.toJson();
    PutOptions options;
    options.canParseResponse = false;
    options.headers = workspaceHeaders(kUserAccessWorkspaceHeader, request.workspaceId);
    co_await m_module->put(QStringLiteral("/api/lab-user/access"), body, options);
    co_return NoParams();
}

QCoro::Task<NoParams> SetupWorkspaceRemoteDataSource::updateUserActivation(ActivateUserRequestModel request) {
    const auto self = shared_from_this();
    const MultipartBody body = formFields(request.toJson());
    PutOptions options;
    options.canParseResponse = false;
    options.headers = workspaceHeaders(kUserAccessWorkspaceHeader, request.workspaceId);
    co_await m_module->put(QStringLiteral("/api/responsibilities"), body, options);
    co_return NoParams();
}
