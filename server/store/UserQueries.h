#pragma once

#include "store/Database.h"
#include "store/WorkspaceQueries.h"

#include "records/user/UserModel.h"
#include "records/user/UserTypeModel.h"

#include <optional>
#include <string>

// Reads users into the console's UserModel (platform users with their type,
// workspace users with their responsibilities), and writes the rows of the
// users themselves.
class UserQueries {
public:
    explicit UserQueries(Database &database)
        : m_database(database)
        , m_workspaces(database) {}

    // 404 when unknown. `workspaceId` limits the responsibilities to one
    // workspace; without it they are all listed.
    UserModel user(const std::string &id, const std::optional<std::string> &workspaceId = std::nullopt) const;
    // The user whose phone number is `phone` in any form that differs only by
    // leading zeros (the national form or the number without its 0).
    std::optional<std::string> idByPhone(const std::string &phone) const;
    // The platform type of a user; none for workspace users.
    std::optional<UserTypeModel> typeOf(const std::string &userId) const;
    std::optional<UserTypeModel> typeNamed(const std::string &type) const;
    // Enabled and switched on for the platform: a user who may use a session.
    bool isSwitchedOn(const std::string &id) const;

    // A new account for a phone number, stored in the national form (with its
    // leading 0) and without a name until its owner completes the profile; a
    // platform user has a type.
    void add(const std::string &id, const std::string &phone, const std::optional<std::string> &typeId);
    void updateProfile(const std::string &id, const std::string &userName, const std::string &gender,
                       const std::string &imageUrl);

    // Digits of a phone number without the leading zeros: what two forms of
    // one number have in common.
    static std::string phoneKey(const std::string &phone);

private:
    // The branches a workspace user works in, in the workspace's order.
    QList<BranchModelPtr> memberBranches(const std::string &userId, const std::string &workspaceId) const;

    Database &m_database;
    WorkspaceQueries m_workspaces;
};
