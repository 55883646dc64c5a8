#include "routes/WorkspaceUserRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "models/JsonRead.h"

namespace {

// The workspace of a request: the header, which must agree with the body's
// workspace id when the body names one.
std::string workspaceOf(const httplib::Request &request, const std::optional<QString> &bodyId) {
    const std::string header = RequestReader::anyHeader(request, {"WorkSpaceID", "WorkspaceID"});
    if (bodyId && bodyId->toStdString() != header)
        throw HttpFailure::badRequest("The body names another workspace than the workspace header.");
    return header;
}

} // namespace

void WorkspaceUserRoutes::install(httplib::Server &server) {
    server.Get("/api/responsibilities/all-users", [this](const auto &q, auto &r) { list(q, r); });
    server.Post("/api/responsibilities/new-user", [this](const auto &q, auto &r) { invite(q, r); });
    server.Put("/api/lab-user/access", [this](const auto &q, auto &r) { updateAccess(q, r); });
    server.Put("/api/responsibilities", [this](const auto &q, auto &r) { setActive(q, r); });
}

bool WorkspaceUserRoutes::isMember(const std::string &userId, const std::string &workspaceId) const {
    auto query =
        m_context.database.prepare("SELECT 1 FROM memberships WHERE user_id = ? AND workspace_id = ?");
    query.bind(1, userId).bind(2, workspaceId);
    return query.step();
}

void WorkspaceUserRoutes::list(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = workspaceOf(request, std::nullopt);
    if (!m_workspaces.exists(workspaceId))
        throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");
    auto rows =
        m_context.database.prepare("SELECT user_id FROM memberships WHERE workspace_id = ? ORDER BY rowid");
    rows.bind(1, workspaceId);
    nlohmann::ordered_json users = nlohmann::ordered_json::array();
    while (rows.step())
        users.push_back(m_users.user(rows.text(0), workspaceId).toJson());
    Reply::json(response, users);
}

void WorkspaceUserRoutes::checkAccess(const std::string &workspaceId, const std::string &roleId,
                                      const QStringList &branchIds) const {
    if (!m_workspaces.exists(workspaceId))
        throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");
    auto role = m_context.database.prepare("SELECT 1 FROM roles WHERE id = ?");
    role.bind(1, roleId);
    if (!role.step())
        throw HttpFailure::notFound("No role has the id " + roleId + ".");
    for (const QString &branchId : branchIds) {
        auto branch = m_context.database.prepare("SELECT 1 FROM branches WHERE id = ? AND workspace_id = ?");
        branch.bind(1, branchId.toStdString()).bind(2, workspaceId);
        if (!branch.step())
            throw HttpFailure::badRequest("The branch " + branchId.toStdString() +
                                          " does not belong to this workspace.");
    }
}

void WorkspaceUserRoutes::writeBranches(const std::string &userId, const std::string &workspaceId,
                                        const QStringList &branchIds) {
    auto clear =
        m_context.database.prepare("DELETE FROM membership_branches WHERE user_id = ? AND workspace_id = ?");
    clear.bind(1, userId).bind(2, workspaceId);
    clear.run();
    for (const QString &branchId : branchIds) {
        auto add = m_context.database.prepare(
            "INSERT OR IGNORE INTO membership_branches(user_id, workspace_id, branch_id) VALUES(?, ?, ?)");
        add.bind(1, userId).bind(2, workspaceId).bind(3, branchId.toStdString());
        add.run();
    }
}

void WorkspaceUserRoutes::invite(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "CreateUserRequest");
    const std::string phone = InputRules::phone(fields.text("phoneNumber"));
    const std::string workspaceId = workspaceOf(request, fields.text("workspaceId"));
    const std::string roleId = fields.text("roleId").toStdString();
    const QStringList branchIds = fields.textListOr("branchesIds");
    checkAccess(workspaceId, roleId, branchIds);

    Transaction transaction(m_context.database);
    std::string userId;
    if (const auto existing = m_users.idByPhone(phone)) {
        userId = *existing;
        if (isMember(userId, workspaceId))
            throw HttpFailure(409, "This user is already a member of the workspace.");
    } else {
        userId = Ids::random();
        // An invited number that has no account yet gets one in the national
        // form, without a name until its owner completes the profile.
        auto add = m_context.database.prepare(
            "INSERT INTO users(id, username, phone, country_code) VALUES(?, NULL, ?, '20')");
        add.bind(1, userId).bind(2, phone.front() == '0' ? phone : "0" + phone);
        add.run();
    }
    auto join = m_context.database.prepare(
        "INSERT INTO memberships(user_id, workspace_id, role_id, active) VALUES(?, ?, ?, 1)");
    join.bind(1, userId).bind(2, workspaceId).bind(3, roleId);
    join.run();
    writeBranches(userId, workspaceId, branchIds);
    transaction.commit();
    Reply::json(response, m_users.user(userId, workspaceId).toJson(), 201);
}

void WorkspaceUserRoutes::updateAccess(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "UpdateUserAccessRequest");
    const std::string userId = fields.text("userId").toStdString();
    const std::string workspaceId = workspaceOf(request, fields.text("workspaceId"));
    const std::string roleId = fields.text("roleId").toStdString();
    const QStringList branchIds = fields.textListOr("branchesId");
    checkAccess(workspaceId, roleId, branchIds);
    Transaction transaction(m_context.database);
    if (!isMember(userId, workspaceId))
        throw HttpFailure::notFound("This user is not a member of the workspace.");
    auto change = m_context.database.prepare(
        "UPDATE memberships SET role_id = ? WHERE user_id = ? AND workspace_id = ?");
    change.bind(1, roleId).bind(2, userId).bind(3, workspaceId);
    change.run();
    writeBranches(userId, workspaceId, branchIds);
    transaction.commit();
    Reply::done(response);
}

void WorkspaceUserRoutes::setActive(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = workspaceOf(request, std::nullopt);
    const std::string userId = RequestReader::formField(request, "userId");
    const std::string active = RequestReader::formField(request, "active");
    if (active != "0" && active != "1")
        throw HttpFailure::badRequest("\"active\" must be 0 or 1.");
    auto change = m_context.database.prepare(
        "UPDATE memberships SET active = ? WHERE user_id = ? AND workspace_id = ?");
    change.bind(1, active == "1" ? 1.0 : 0.0).bind(2, userId).bind(3, workspaceId);
    if (change.run() == 0)
        throw HttpFailure::notFound("This user is not a member of the workspace.");
    Reply::done(response);
}
