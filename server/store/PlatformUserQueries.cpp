/*
 * Keeps the platform side of users: type and switch are columns of the users table, while duties
 * are rows in two link tables, one for workspaces and one for branches. Duties are replaced by
 * clearing them and adding the new ones one by one; a caller that needs this to happen as a whole
 * wraps the calls in a Transaction.
 */
#include "store/PlatformUserQueries.h"

std::vector<std::string> PlatformUserQueries::ids() const {
    // A type is what marks a platform user; rows without one are other users.
    auto rows = m_database.prepare("SELECT id FROM users WHERE type_id IS NOT NULL ORDER BY rowid");
    return rows.texts(0);
}

void PlatformUserQueries::setType(const std::string &userId, const std::string &typeId) {
    // An unknown user id changes no row and raises no error, as the count from run() is not used.
    auto change = m_database.prepare("UPDATE users SET type_id = ? WHERE id = ?");
    change.bind(1, typeId).bind(2, userId);
    change.run();
}

void PlatformUserQueries::setActive(const std::string &userId, int active) {
    auto change = m_database.prepare("UPDATE users SET platform_active = ? WHERE id = ?");
    change.bind(1, active).bind(2, userId);
    change.run();
}

void PlatformUserQueries::clearDuties(const std::string &userId) {
    for (const char *sql :
         {"DELETE FROM duty_workspaces WHERE user_id = ?", "DELETE FROM duty_branches WHERE user_id = ?"}) {
        auto clear = m_database.prepare(sql);
        clear.bind(1, userId);
        clear.run();
    }
}

void PlatformUserQueries::addDutyWorkspace(const std::string &userId, const std::string &workspaceId) {
    // OR IGNORE skips a row that would break a uniqueness rule of the table, but a broken foreign
    // key still throws.
    auto add =
        m_database.prepare("INSERT OR IGNORE INTO duty_workspaces(user_id, workspace_id) VALUES(?, ?)");
    add.bind(1, userId).bind(2, workspaceId);
    add.run();
}

void PlatformUserQueries::addDutyBranch(const std::string &userId, const std::string &branchId) {
    auto add = m_database.prepare("INSERT OR IGNORE INTO duty_branches(user_id, branch_id) VALUES(?, ?)");
    add.bind(1, userId).bind(2, branchId);
    add.run();
}

std::vector<std::string> PlatformUserQueries::dutyWorkspaceIds(const std::string &userId) const {
    auto rows =
        m_database.prepare("SELECT workspace_id FROM duty_workspaces WHERE user_id = ? ORDER BY rowid");
    rows.bind(1, userId);
    return rows.texts(0);
}

std::vector<std::string> PlatformUserQueries::dutyBranchIds(const std::string &userId,
                                                            const std::string &workspaceId) const {
    // A duty row holds no workspace, so the join finds it through the branch; a duty whose branch
    // has no row drops out.
    auto rows =
        m_database.prepare("SELECT d.branch_id FROM duty_branches d JOIN branches b ON b.id = d.branch_id"
                           " WHERE d.user_id = ? AND b.workspace_id = ? ORDER BY d.rowid");
    rows.bind(1, userId).bind(2, workspaceId);
    return rows.texts(0);
}
