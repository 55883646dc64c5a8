#pragma once

#include "store/Database.h"

#include <string>
#include <vector>

// The rows only platform users have: their type, their switch, and their
// duties (the workspaces and branches each one looks after).
class PlatformUserQueries {
public:
    explicit PlatformUserQueries(Database &database)
        : m_database(database) {}

    // Users with a platform type, in the order they were added.
    std::vector<std::string> ids() const;
    void setType(const std::string &userId, const std::string &typeId);
    void setActive(const std::string &userId, int active);

    void clearDuties(const std::string &userId);
    void addDutyWorkspace(const std::string &userId, const std::string &workspaceId);
    void addDutyBranch(const std::string &userId, const std::string &branchId);
    // In the order they were given.
    std::vector<std::string> dutyWorkspaceIds(const std::string &userId) const;
    std::vector<std::string> dutyBranchIds(const std::string &userId, const std::string &workspaceId) const;

private:
    Database &m_database;
};
