#pragma once

#include "store/Database.h"

#include "records/branch/BranchModel.h"
#include "records/role/RoleModel.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A branch row as it is stored; the route checks the values first.
struct BranchRow {
    std::string id;
    std::string workspaceId;
    std::string name;
    std::string address;
    std::string phone;
    std::string location;
    int active = 1;
};

// Reads workspaces, their branches and their order figures into the
// console's records, whose writers then form the answers, and writes
// workspace and branch rows (every writer of those rows goes through here).
class WorkspaceQueries {
public:
    explicit WorkspaceQueries(Database &database)
        : m_database(database) {}

    // With its branches and the platform's roles; 404 when unknown.
    WorkspaceModelPtr workspace(const std::string &id) const;
    // Without branches: for records nested in others (orders, users).
    WorkspaceModelPtr workspaceSummary(const std::string &id) const;
    // Refuses with 404 when no workspace has the id.
    void requireExists(const std::string &id) const;
    // A page of workspace ids in the order the workspaces were added.
    std::vector<std::string> ids(int limit, std::int64_t offset) const;
    std::int64_t count() const;
    // Workspaces whose name holds `text` (ASCII letters in any case), at most 50.
    std::vector<std::string> idsNamed(const std::string &text) const;
    // A new workspace, not verified yet, created now by `creator`.
    void add(const std::string &id, const std::string &name, const std::string &imageUrl, int active,
             const std::string &creator);
    // Keeps `active` when none is given.
    void update(const std::string &id, const std::string &name, const std::string &imageUrl,
                std::optional<int> active);
    // False when no workspace has the id.
    bool setVerified(const std::string &id, int verified);
    bool setActive(const std::string &id, int active);
    // The workspace, its order counters and its latest submitted orders.
    WorkspaceWrapper wrapper(const std::string &id) const;
    QList<BranchModelPtr> branchesOf(const std::string &workspaceId) const;
    BranchModelPtr branch(const std::string &id) const;
    bool branchExists(const std::string &id) const;
    bool branchBelongs(const std::string &branchId, const std::string &workspaceId) const;
    // A page of branch ids of all workspaces in the order they were added.
    std::vector<std::string> branchIds(int limit, std::int64_t offset) const;
    std::int64_t branchCount() const;
    void addBranch(const BranchRow &branch);
    // Changes all but the workspace; false when no branch has the id.
    bool updateBranch(const BranchRow &branch);
    QList<RoleModel> roles() const;
    bool roleExists(const std::string &id) const;

private:
    WorkspaceModelPtr readWorkspace(const std::string &id, bool withDetails) const;
    WorkspaceOrdersAnalytics analytics(const std::string &id) const;
    LastOrderModelPtr lastSubmitted(const std::string &id) const;

    Database &m_database;
};
