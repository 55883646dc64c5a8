#include "routes/PlatformUserRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"

#include "models/JsonRead.h"

void PlatformUserRoutes::install(httplib::Server &server) {
    server.Get("/api/manage/users/all", [this](const auto &q, auto &r) { list(q, r); });
    server.Post("/api/manage/users", [this](const auto &q, auto &r) { create(q, r); });
    server.Put("/api/manage/users/update", [this](const auto &q, auto &r) { update(q, r); });
    server.Put("/api/manage/users/change-status", [this](const auto &q, auto &r) { changeStatus(q, r); });
    server.Get("/api/admin/workspaces/user", [this](const auto &q, auto &r) { responsibilities(q, r); });
}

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
    auto rows = m_context.database.prepare("SELECT id FROM users WHERE type_id IS NOT NULL ORDER BY rowid");
    nlohmann::ordered_json users = nlohmann::ordered_json::array();
    while (rows.step())
        users.push_back(m_users.user(rows.text(0)).toJson());
    Reply::json(response, users);
}

void PlatformUserRoutes::writeDuties(const std::string &userId, const nlohmann::json &body) {
    for (const char *sql :
         {"DELETE FROM duty_workspaces WHERE user_id = ?", "DELETE FROM duty_branches WHERE user_id = ?"}) {
        auto clear = m_context.database.prepare(sql);
        clear.bind(1, userId);
        clear.run();
    }
    const JsonRead::Fields fields(body, "CreatePlatformUserRequest");
    const nlohmann::json *duties = fields.find("responsibilities");
    if (!duties)
        return;
    if (!duties->is_array())
        fields.wrongKind("responsibilities", "a list of objects");
    for (const nlohmann::json &duty : *duties) {
        const JsonRead::Fields item(duty, "PlatformUserResponsibility");
        const std::string workspaceId = item.text("workspaceId").toStdString();
        if (!m_workspaces.exists(workspaceId))
            throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");
        auto addWorkspace = m_context.database.prepare(
            "INSERT OR IGNORE INTO duty_workspaces(user_id, workspace_id) VALUES(?, ?)");
        addWorkspace.bind(1, userId).bind(2, workspaceId);
        addWorkspace.run();
        for (const QString &branchId : item.textListOr("branchId")) {
            auto belongs =
                m_context.database.prepare("SELECT 1 FROM branches WHERE id = ? AND workspace_id = ?");
            belongs.bind(1, branchId.toStdString()).bind(2, workspaceId);
            if (!belongs.step())
                throw HttpFailure::badRequest("The branch " + branchId.toStdString() +
                                              " does not belong to the workspace " + workspaceId + ".");
            auto addBranch = m_context.database.prepare(
                "INSERT OR IGNORE INTO duty_branches(user_id, branch_id) VALUES(?, ?)");
            addBranch.bind(1, userId).bind(2, branchId.toStdString());
            addBranch.run();
        }
    }
}

void PlatformUserRoutes::create(const httplib::Request &request, httplib::Response &response) {
    const std::string callerId = m_auth.require(request);
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "CreatePlatformUserRequest");
    const std::string phone = InputRules::phone(fields.text("phoneNumber"));
    const auto type = m_users.typeNamed(fields.text("userType").toStdString());
    if (!type)
        throw HttpFailure::badRequest("Unknown user type " + fields.text("userType").toStdString() + ".");
    requireAuthority(callerId, *type, Change::create);

    Transaction transaction(m_context.database);
    std::string userId;
    if (const auto existing = m_users.idByPhone(phone)) {
        if (m_users.typeOf(*existing))
            throw HttpFailure(409, "A platform user with this phone number exists already.");
        userId = *existing;
        auto promote = m_context.database.prepare("UPDATE users SET type_id = ? WHERE id = ?");
        promote.bind(1, type->id.toStdString()).bind(2, userId);
        promote.run();
    } else {
        userId = Ids::random();
        auto add = m_context.database.prepare(
            "INSERT INTO users(id, username, phone, country_code, type_id) VALUES(?, NULL, ?, '20', ?)");
        add.bind(1, userId)
            .bind(2, phone.front() == '0' ? phone : "0" + phone)
            .bind(3, type->id.toStdString());
        add.run();
    }
    writeDuties(userId, body);
    transaction.commit();
    Reply::json(response, m_users.user(userId).toJson(), 201);
}

void PlatformUserRoutes::update(const httplib::Request &request, httplib::Response &response) {
    const std::string callerId = m_auth.require(request);
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "CreatePlatformUserRequest");
    const std::string phone = InputRules::phone(fields.text("phoneNumber"));
    const auto type = m_users.typeNamed(fields.text("userType").toStdString());
    if (!type)
        throw HttpFailure::badRequest("Unknown user type " + fields.text("userType").toStdString() + ".");
    const auto userId = m_users.idByPhone(phone);
    const auto current = userId ? m_users.typeOf(*userId) : std::nullopt;
    if (!current)
        throw HttpFailure::notFound("No platform user has this phone number.");
    requireAuthority(callerId, *current);
    requireAuthority(callerId, *type);

    Transaction transaction(m_context.database);
    auto change = m_context.database.prepare("UPDATE users SET type_id = ? WHERE id = ?");
    change.bind(1, type->id.toStdString()).bind(2, *userId);
    change.run();
    writeDuties(*userId, body);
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
    requireAuthority(callerId, *type);
    auto change = m_context.database.prepare("UPDATE users SET platform_active = ? WHERE id = ?");
    change.bind(1, active).bind(2, userId);
    change.run();
    if (!active)
        m_context.sessions.closeAll(userId);
    Reply::done(response);
}

void PlatformUserRoutes::responsibilities(const httplib::Request &request, httplib::Response &response) {
    const std::string userId = RequestReader::query(request, "userId");
    m_users.user(userId); // 404 for an unknown user
    auto rows = m_context.database.prepare(
        "SELECT workspace_id FROM duty_workspaces WHERE user_id = ? ORDER BY rowid");
    rows.bind(1, userId);
    nlohmann::ordered_json workspaces = nlohmann::ordered_json::array();
    while (rows.step()) {
        WorkspaceModelPtr workspace = m_workspaces.workspaceSummary(rows.text(0));
        auto branches = m_context.database.prepare(
            "SELECT d.branch_id FROM duty_branches d JOIN branches b ON b.id = d.branch_id"
            " WHERE d.user_id = ? AND b.workspace_id = ? ORDER BY d.rowid");
        branches.bind(1, userId).bind(2, rows.text(0));
        while (branches.step())
            workspace->branches.append(m_workspaces.branch(branches.text(0)));
        workspaces.push_back(workspace->toJson());
    }
    Reply::json(response, workspaces);
}
