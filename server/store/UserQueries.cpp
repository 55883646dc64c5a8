/*
 * Finds, reads and writes users. Phone lookups go through a key without leading zeros; the full
 * record is put together from the user's row, the platform type and one responsibility per
 * membership, each with its workspace, role and branches. A missing user is an HTTP not-found
 * failure when the record is read, but an empty result in the lookups.
 */
#include "store/UserQueries.h"

#include "http/HttpFailure.h"
#include "store/QtText.h"

// Only digits count, and zeros before the first other digit are dropped: "010-012" gives "10012".
// A country code stays in, so "+20 10" gives "2010".
std::string UserQueries::phoneKey(const std::string &phone) {
    std::string digits;
    for (char c : phone) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits += c;
    }
    return digits;
}

std::optional<std::string> UserQueries::idByPhone(const std::string &phone) const {
    const std::string key = phoneKey(phone);
    // An empty key would match a stored phone that is empty or all zeros, so it never reaches the
    // query.
    if (key.empty())
        return std::nullopt;
    // The stored side loses only its leading zeros, so a phone stored with spaces or signs is not
    // found.
    auto query = m_database.prepare("SELECT id FROM users WHERE ltrim(phone, '0') = ?");
    query.bind(1, key);
    if (!query.step())
        return std::nullopt;
    return query.text(0);
}

std::optional<UserTypeModel> UserQueries::typeOf(const std::string &userId) const {
    // A user without a type and an unknown user both give no row here.
    auto query = m_database.prepare(
        "SELECT t.id, t.type FROM users u JOIN user_types t ON t.id = u.type_id WHERE u.id = ?");
    query.bind(1, userId);
    if (!query.step())
        return std::nullopt;
    return UserTypeModel{qtext(query.text(0)), qtext(query.text(1))};
}

std::optional<UserTypeModel> UserQueries::typeNamed(const std::string &type) const {
    auto query = m_database.prepare("SELECT id, type FROM user_types WHERE type = ?");
    query.bind(1, type);
    if (!query.step())
        return std::nullopt;
    return UserTypeModel{qtext(query.text(0)), qtext(query.text(1))};
}

UserModel UserQueries::user(const std::string &id, const std::optional<std::string> &workspaceId) const {
    auto query = m_database.prepare("SELECT id, username, phone, enabled, country_code, image_url, lang,"
                                    " gender, platform_active FROM users WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw HttpFailure::notFound("No user has the id " + id + ".");
    UserModel user;
    user.id = qtext(query.text(0));
    // A user who has not given a name has NULL here, and the record's name is then left as it was
    // constructed.
    if (const auto name = query.optionalText(1))
        user.userName = qtext(*name);
    user.phoneNumber = qtext(query.text(2));
    user.enabled = query.integer(3) != 0;
    user.countryCode = qtext(query.text(4));
    user.imageUrl = qtext(query.text(5));
    // Any text but "AR" reads as English.
    user.lang = query.text(6) == "AR" ? DeviceLanguageModel::AR : DeviceLanguageModel::EN;
    user.gender = qtext(query.text(7));
    user.isUserActivePlatformUser = query.integer(8);
    if (const auto type = typeOf(id))
        user.types.append(*type);

    // Without a workspace ?2 is NULL, which switches the filter off and gives every membership
    // that has a role.
    auto duties = m_database.prepare(
        "SELECT m.workspace_id, r.id, r.name, r.active, m.active FROM memberships m"
        " JOIN roles r ON r.id = m.role_id WHERE m.user_id = ?1 AND (?2 IS NULL OR m.workspace_id = ?2)"
        " ORDER BY m.rowid");
    duties.bind(1, id);
    duties.bind(2, workspaceId);
    while (duties.step()) {
        UserResponsibilityModel duty;
        duty.workspace = m_workspaces.workspaceSummary(duties.text(0));
        // The console reads a user's branches in a workspace from the
        // branches of that responsibility's workspace.
        duty.workspace->branches = memberBranches(id, duties.text(0));
        duty.role = RoleModel{qtext(duties.text(1)), qtext(duties.text(2)), duties.integer(3) != 0};
        duty.active = duties.real(4);
        user.responsibilities.append(duty);
    }
    return user;
}

QList<BranchModelPtr> UserQueries::memberBranches(const std::string &userId,
                                                  const std::string &workspaceId) const {
    auto query = m_database.prepare("SELECT mb.branch_id FROM membership_branches mb"
                                    " JOIN branches b ON b.id = mb.branch_id"
                                    " WHERE mb.user_id = ? AND mb.workspace_id = ? ORDER BY b.rowid");
    query.bind(1, userId).bind(2, workspaceId);
    QList<BranchModelPtr> branches;
    // texts() has read all ids before the first branch is looked up, so that select is already
    // finished. The order is that of the branches, not of their assignment.
    for (const std::string &branchId : query.texts(0))
        branches.append(m_workspaces.branch(branchId));
    return branches;
}

bool UserQueries::isSwitchedOn(const std::string &id) const {
    auto active =
        m_database.prepare("SELECT 1 FROM users WHERE id = ? AND enabled = 1 AND platform_active = 1");
    active.bind(1, id);
    // The row itself is the answer: an unknown id gives none and counts as switched off.
    return active.step();
}

void UserQueries::add(const std::string &id, const std::string &phone,
                      const std::optional<std::string> &typeId) {
    auto add = m_database.prepare(
        "INSERT INTO users(id, username, phone, country_code, type_id) VALUES(?, NULL, ?, '20', ?)");
    // The phone must not be empty, since front() needs a character. A missing zero is put in
    // front, so "1001" is stored as "01001", and idByPhone() finds it by either form. Without a
    // typeId the column is NULL, which keeps the user out of the platform users.
    add.bind(1, id).bind(2, phone.front() == '0' ? phone : "0" + phone).bind(3, typeId);
    add.run();
}

void UserQueries::updateProfile(const std::string &id, const std::string &userName, const std::string &gender,
                                const std::string &imageUrl) {
    // All three columns are overwritten, so the caller passes the old value of whatever should
    // stay.
    auto update = m_database.prepare("UPDATE users SET username = ?, gender = ?, image_url = ? WHERE id = ?");
    update.bind(1, userName).bind(2, gender).bind(3, imageUrl).bind(4, id);
    update.run();
}
