#pragma once

#include "store/Database.h"

#include "models/branch/BranchModel.h"
#include "models/role/RoleModel.h"
#include "models/workspace/WorkspaceModel.h"
#include "models/workspace/WorkspaceWrapper.h"

#include <string>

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
// console's records, whose writers then form the answers; every writer of a
// branch row goes through addBranch().
class WorkspaceQueries {
public:
    explicit WorkspaceQueries(Database &database)
        : m_database(database) {}

    // With its branches and the platform's roles; 404 when unknown.
    WorkspaceModelPtr workspace(const std::string &id) const;
    // Without branches: for records nested in others (orders, users).
    WorkspaceModelPtr workspaceSummary(const std::string &id) const;
    bool exists(const std::string &id) const;
    // The workspace, its order counters and its latest submitted orders.
    WorkspaceWrapper wrapper(const std::string &id) const;
    QList<BranchModelPtr> branchesOf(const std::string &workspaceId) const;
    BranchModelPtr branch(const std::string &id) const;
    void addBranch(const BranchRow &branch);
    // Changes all but the workspace; false when no branch has the id.
    bool updateBranch(const BranchRow &branch);
    QList<RoleModel> roles() const;

private:
    WorkspaceModelPtr readWorkspace(const std::string &id, bool withDetails) const;
    WorkspaceOrdersAnalytics analytics(const std::string &id) const;
    LastOrderModelPtr lastSubmitted(const std::string &id) const;

    Database &m_database;
};
