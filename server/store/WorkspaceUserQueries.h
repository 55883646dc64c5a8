#pragma once

#include "store/Database.h"

#include <QStringList>

#include <string>
#include <vector>

// The memberships of users in workspaces: their role, their branches and
// their switch in each workspace.
class WorkspaceUserQueries {
public:
    explicit WorkspaceUserQueries(Database &database)
        : m_database(database) {}

    bool isMember(const std::string &userId, const std::string &workspaceId) const;
    // In the order they joined.
    std::vector<std::string> memberIds(const std::string &workspaceId) const;
    // A new member, switched on.
    void join(const std::string &userId, const std::string &workspaceId, const std::string &roleId);
    void setRole(const std::string &userId, const std::string &workspaceId, const std::string &roleId);
    // False when the user is not a member of the workspace.
    bool setActive(const std::string &userId, const std::string &workspaceId, bool active);
    // The branches the member works in become these.
    void replaceBranches(const std::string &userId, const std::string &workspaceId,
                         const QStringList &branchIds);

private:
    Database &m_database;
};
