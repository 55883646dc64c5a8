/*
 * Manages platform users: listing, creating, changing type and duties, switching on or off, and
 * showing the workspaces and branches a user is responsible for. create and update share
 * readUserRequest for the caller, phone, type and body, then check the caller's authority before
 * they open a transaction. Inside it they set the type and let writeDuties replace the duties, so
 * both changes are committed together. changeStatus identifies its target by id rather than by
 * phone, and ends the sessions of a user it switches off.
 */
#include "routes/PlatformUserRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "records/JsonRead.h"

void PlatformUserRoutes::install(httplib::Server &server) {
    server.Get("/api/manage/users/all", [this](const auto &q, auto &r) { list(q, r); });
    server.Post("/api/manage/users", [this](const auto &q, auto &r) { create(q, r); });
    server.Put("/api/manage/users/update", [this](const auto &q, auto &r) { update(q, r); });
    server.Put("/api/manage/users/change-status", [this](const auto &q, auto &r) { changeStatus(q, r); });
    server.Get("/api/admin/workspaces/user", [this](const auto &q, auto &r) { responsibilities(q, r); });
}

// The caller must rank strictly above the given type: rank 3 may act on rank 2, but not on another
// 3. The one exception is a SUPER_ADMIN who creates a user, for whom rank is not compared. A
// caller without a type is refused in every case.
void PlatformUserRoutes::requireAuthority(const std::string &callerId, const UserTypeModel &type,
                                          Change change) const {
    const auto callerType = m_users.typeOf(callerId);
    const bool superAdminCreates =
        change == Change::create && callerType && callerType->type == QLatin1String("SUPER_ADMIN");
    if (!callerType || (!superAdminCreates && callerType->authorityRank() <= type.authorityRank()))
        throw HttpFailure::forbidden("You have no authority over users of type " + type.type.toStdString() +
                                     ".");
}

void PlatformUserRoutes::list(const httplib::Request &, httplib::Response &response) {
    nlohmann::ordered_json users = nlohmann::ordered_json::array();
    for (const std::string &id : m_platformUsers.ids())
        users.push_back(m_users.user(id).toJson());
    Reply::json(response, users);
}

// Replaces all duties of the user instead of merging them. It deletes before it validates, so it
// has to run inside the caller's transaction: an invalid entry throws after the old duties were
// cleared, and the commit is then not reached.
void PlatformUserRoutes::writeDuties(const std::string &userId, const nlohmann::json &body) {
    m_platformUsers.clearDuties(userId);
    const JsonRead::Fields fields(body, "CreatePlatformUserRequest");
    const nlohmann::json *duties = fields.find("responsibilities");
    // A request without responsibilities leaves the user with no duties, because the old ones are
    // already cleared.
    if (!duties)
        return;
    if (!duties->is_array())
        fields.wrongKind("responsibilities", "a list of objects");
    for (const nlohmann::json &duty : *duties) {
        const JsonRead::Fields item(duty, "PlatformUserResponsibility");
        const std::string workspaceId = item.text("workspaceId").toStdString();
        m_workspaces.requireExists(workspaceId);
        m_platformUsers.addDutyWorkspace(userId, workspaceId);
        for (const QString &branchId : item.textListOr("branchId")) {
            // A branch is accepted only under its own workspace, so a duty cannot pair one
            // workspace with a branch of another.
            if (!m_workspaces.branchBelongs(branchId.toStdString(), workspaceId))
                throw HttpFailure::badRequest("The branch " + branchId.toStdString() +
                                              " does not belong to the workspace " + workspaceId + ".");
            m_platformUsers.addDutyBranch(userId, branchId.toStdString());
        }
    }
}

// Identifies the caller first, so a request without a valid session fails before its body is
// looked at. The body is kept in the result because writeDuties reads the responsibilities from it
// later.
PlatformUserRoutes::UserRequest PlatformUserRoutes::readUserRequest(const httplib::Request &request) const {
    UserRequest read;
    read.callerId = m_auth.require(request);
    read.body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(read.body, "CreatePlatformUserRequest");
    read.phone = InputRules::phone(fields.text("phoneNumber"));
    const std::string typeName = fields.text("userType").toStdString();
    const auto type = m_users.typeNamed(typeName);
    if (!type)
        throw HttpFailure::badRequest("Unknown user type " + typeName + ".");
    read.type = *type;
    return read;
}

void PlatformUserRoutes::create(const httplib::Request &request, httplib::Response &response) {
    const UserRequest read = readUserRequest(request);
    requireAuthority(read.callerId, read.type, Change::create);

    Transaction transaction(m_context.database);
    std::string userId;
    // Three cases: an unknown number gets a new account, an account without a type becomes a
    // platform user under its existing id, and an account that has a type is a conflict (409).
    if (const auto existing = m_users.idByPhone(read.phone)) {
        if (m_users.typeOf(*existing))
            throw HttpFailure(409, "A platform user with this phone number exists already.");
        userId = *existing;
        m_platformUsers.setType(userId, read.type.id.toStdString());
    } else {
        userId = Ids::random();
        m_users.add(userId, read.phone, read.type.id.toStdString());
    }
    writeDuties(userId, read.body);
    transaction.commit();
    // Read after the commit, so the answer shows the stored type and duties.
    Reply::json(response, m_users.user(userId).toJson(), 201);
}

// Finds the user by phone number, so the number itself cannot be changed here.
void PlatformUserRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const UserRequest read = readUserRequest(request);
    const auto userId = m_users.idByPhone(read.phone);
    // Empty both for an unknown number and for an account without a type, so the two share one
    // 404.
    const auto current = userId ? m_users.typeOf(*userId) : std::nullopt;
    if (!current)
        throw HttpFailure::notFound("No platform user has this phone number.");
    // Both types are checked. The current one keeps callers away from users of their own rank or
    // above, and the new one keeps them from raising anybody that high: a caller of rank 3 may
    // turn a 1 into a 2, but not into a 3.
    requireAuthority(read.callerId, *current);
    requireAuthority(read.callerId, read.type);

    Transaction transaction(m_context.database);
    m_platformUsers.setType(*userId, read.type.id.toStdString());
    writeDuties(*userId, read.body);
    transaction.commit();
    Reply::json(response, m_users.user(*userId).toJson());
}

void PlatformUserRoutes::changeStatus(const httplib::Request &request, httplib::Response &response) {
    const std::string callerId = m_auth.require(request);
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "ChangeStatusRequest");
    const std::string userId = fields.text("resourceId").toStdString();
    const int active = InputRules::flag(fields.real("active"), "active");
    const auto type = m_users.typeOf(userId);
    if (!type)
        throw HttpFailure::notFound("No platform user has the id " + userId + ".");
    // Judged by the target's stored type, as the request carries only an id and the new status.
    requireAuthority(callerId, *type);
    m_platformUsers.setActive(userId, active);
    // Sessions opened earlier would otherwise outlive the switch-off. Switching a user on leaves
    // sessions alone.
    if (!active)
        m_context.sessions.closeAll(userId);
    Reply::done(response);
}

void PlatformUserRoutes::responsibilities(const httplib::Request &request, httplib::Response &response) {
    const std::string userId = RequestReader::query(request, "userId");
    m_users.user(userId); // 404 for an unknown user
    nlohmann::ordered_json workspaces = nlohmann::ordered_json::array();
    for (const std::string &workspaceId : m_platformUsers.dutyWorkspaceIds(userId)) {
        // The summary gets only the branches this user is responsible for appended to it, not
        // every branch the workspace has. A workspace without duty branches is still listed.
        WorkspaceModelPtr workspace = m_workspaces.workspaceSummary(workspaceId);
        for (const std::string &branchId : m_platformUsers.dutyBranchIds(userId, workspaceId))
            workspace->branches.append(m_workspaces.branch(branchId));
        workspaces.push_back(workspace->toJson());
    }
    Reply::json(response, workspaces);
}
