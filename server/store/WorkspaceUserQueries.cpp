/*
 * Keeps the memberships rows, which give a user a role and a switch in a workspace, and the
 * membership_branches rows that list where the member works. Changes address rows by user and
 * workspace together, so the user's other workspaces stay as they are. join() creates the row that
 * setRole() and setActive() later update; neither of them adds a missing one.
 */
#include "store/WorkspaceUserQueries.h"

bool WorkspaceUserQueries::isMember(const std::string &userId, const std::string &workspaceId) const {
    auto query = m_database.prepare("SELECT 1 FROM memberships WHERE user_id = ? AND workspace_id = ?");
    query.bind(1, userId).bind(2, workspaceId);
    return query.step();
}

std::vector<std::string> WorkspaceUserQueries::memberIds(const std::string &workspaceId) const {
    auto rows = m_database.prepare("SELECT user_id FROM memberships WHERE workspace_id = ? ORDER BY rowid");
    rows.bind(1, workspaceId);
    return rows.texts(0);
}

void WorkspaceUserQueries::join(const std::string &userId, const std::string &workspaceId,
                                const std::string &roleId) {
    auto join = m_database.prepare(
        "INSERT INTO memberships(user_id, workspace_id, role_id, active) VALUES(?, ?, ?, 1)");
    join.bind(1, userId).bind(2, workspaceId).bind(3, roleId);
    join.run();
}

void WorkspaceUserQueries::setRole(const std::string &userId, const std::string &workspaceId,
                                   const std::string &roleId) {
    auto change =
        m_database.prepare("UPDATE memberships SET role_id = ? WHERE user_id = ? AND workspace_id = ?");
    change.bind(1, roleId).bind(2, userId).bind(3, workspaceId);
    change.run();
}

bool WorkspaceUserQueries::setActive(const std::string &userId, const std::string &workspaceId, bool active) {
    auto change =
        m_database.prepare("UPDATE memberships SET active = ? WHERE user_id = ? AND workspace_id = ?");
    change.bind(1, active ? 1.0 : 0.0).bind(2, userId).bind(3, workspaceId);
    return change.run() > 0;
}

// The old rows go first, so branches absent from branchIds are dropped, and an empty list leaves
// the member with none.
void WorkspaceUserQueries::replaceBranches(const std::string &userId, const std::string &workspaceId,
                                           const QStringList &branchIds) {
    auto clear = m_database.prepare("DELETE FROM membership_branches WHERE user_id = ? AND workspace_id = ?");
    clear.bind(1, userId).bind(2, workspaceId);
    clear.run();
    for (const QString &branchId : branchIds) {
        // OR IGNORE skips a row that would break a uniqueness rule of the table instead of
        // failing, so a repeated branch id need not stop the loop.
        auto add = m_database.prepare(
            "INSERT OR IGNORE INTO membership_branches(user_id, workspace_id, branch_id) VALUES(?, ?, ?)");
        add.bind(1, userId).bind(2, workspaceId).bind(3, branchId.toStdString());
        add.run();
    }
}
