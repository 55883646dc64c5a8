/*
 * Manages who belongs to a workspace: lists members, invites them by phone number, changes their
 * role and branches, and switches them on or off. The workspace comes from the request header
 * through workspaceOf(), which also compares it with the body where the handler passes an id from
 * there. Inviting and changing access share checkAccess(), which only reads and runs before the
 * transaction opens; the writes that follow are committed together.
 */
#include "routes/WorkspaceUserRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "records/JsonRead.h"

namespace {

// The workspace of a request: the header, which must agree with the body's
// workspace id when the body names one.
std::string workspaceOf(const httplib::Request &request, const std::optional<QString> &bodyId) {
    const std::string header = RequestReader::anyHeader(request, {"WorkSpaceID", "WorkspaceID"});
    // Handlers whose request carries no workspace id in a body pass an empty optional, which skips
    // this comparison.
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

void WorkspaceUserRoutes::list(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = workspaceOf(request, std::nullopt);
    m_workspaces.requireExists(workspaceId);
    nlohmann::ordered_json users = nlohmann::ordered_json::array();
    // Users are loaded together with the workspace id, because one account can belong to several
    // workspaces.
    for (const std::string &userId : m_members.memberIds(workspaceId))
        users.push_back(m_users.user(userId, workspaceId).toJson());
    Reply::json(response, users);
}

void WorkspaceUserRoutes::checkAccess(const std::string &workspaceId, const std::string &roleId,
                                      const QStringList &branchIds) const {
    m_workspaces.requireExists(workspaceId);
    if (!m_workspaces.roleExists(roleId))
        throw HttpFailure::notFound("No role has the id " + roleId + ".");
    // An empty list passes, since there is nothing to compare. A branch that exists in another
    // workspace is refused just like an unknown one, so access cannot reach across workspaces.
    for (const QString &branchId : branchIds) {
        if (!m_workspaces.branchBelongs(branchId.toStdString(), workspaceId))
            throw HttpFailure::badRequest("The branch " + branchId.toStdString() +
                                          " does not belong to this workspace.");
    }
}

void WorkspaceUserRoutes::invite(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "CreateUserRequest");
    // The checked number is used both to look up the account and to create one, so both steps work
    // on the same form of it.
    const std::string phone = InputRules::phone(fields.text("phoneNumber"));
    const std::string workspaceId = workspaceOf(request, fields.text("workspaceId"));
    const std::string roleId = fields.text("roleId").toStdString();
    const QStringList branchIds = fields.textListOr("branchesIds");
    checkAccess(workspaceId, roleId, branchIds);

    // Covers the account, the membership and the branches together. Without it, a failure while
    // joining could leave a new account that belongs to no workspace.
    Transaction transaction(m_context.database);
    std::string userId;
    if (const auto existing = m_users.idByPhone(phone)) {
        // An existing account is reused. Someone who belongs to workspace A can be invited to B,
        // while a second invitation to A gets a 409.
        userId = *existing;
        if (m_members.isMember(userId, workspaceId))
            throw HttpFailure(409, "This user is already a member of the workspace.");
    } else {
        // An invited number that has no account yet gets one.
        userId = Ids::random();
        m_users.add(userId, phone, std::nullopt);
    }
    // The membership comes first, as the branches that follow are stored for this user within this
    // workspace.
    m_members.join(userId, workspaceId, roleId);
    m_members.replaceBranches(userId, workspaceId, branchIds);
    transaction.commit();
    Reply::json(response, m_users.user(userId, workspaceId).toJson(), 201);
}

void WorkspaceUserRoutes::updateAccess(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "UpdateUserAccessRequest");
    const std::string userId = fields.text("userId").toStdString();
    const std::string workspaceId = workspaceOf(request, fields.text("workspaceId"));
    const std::string roleId = fields.text("roleId").toStdString();
    // The key is "branchesId" here but "branchesIds" in invite(), so the two request bodies are
    // not interchangeable.
    const QStringList branchIds = fields.textListOr("branchesId");
    checkAccess(workspaceId, roleId, branchIds);
    Transaction transaction(m_context.database);
    // Tested inside the transaction and before both writes, so that a role or branches are not
    // stored for someone who is not a member.
    if (!m_members.isMember(userId, workspaceId))
        throw HttpFailure::notFound("This user is not a member of the workspace.");
    m_members.setRole(userId, workspaceId, roleId);
    m_members.replaceBranches(userId, workspaceId, branchIds);
    transaction.commit();
    Reply::done(response);
}

void WorkspaceUserRoutes::setActive(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = workspaceOf(request, std::nullopt);
    const std::string userId = RequestReader::formField(request, "userId");
    const std::string active = RequestReader::formField(request, "active");
    // The value arrives as form text, not as JSON, and is compared literally: "true" and "01" are
    // refused.
    if (active != "0" && active != "1")
        throw HttpFailure::badRequest("\"active\" must be 0 or 1.");
    // A false result is taken to mean that there is no such membership, so no separate lookup is
    // made.
    if (!m_members.setActive(userId, workspaceId, active == "1"))
        throw HttpFailure::notFound("This user is not a member of the workspace.");
    Reply::done(response);
}
