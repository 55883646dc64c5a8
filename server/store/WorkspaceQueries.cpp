#include "store/WorkspaceQueries.h"

#include "http/HttpFailure.h"
#include "store/OrderStage.h"
#include "store/QtText.h"

namespace {

BranchModelPtr readBranch(const Statement &row) {
    auto branch = std::make_shared<BranchModel>();
    branch->id = qtext(row.text(0));
    branch->workSpaceId = qtext(row.text(1));
    branch->name = qtext(row.text(2));
    branch->address = qtext(row.text(3));
    branch->phone = qtext(row.text(4));
    branch->location = qtext(row.text(5));
    branch->active = row.real(6);
    return branch;
}

} // namespace

bool WorkspaceQueries::exists(const std::string &id) const {
    auto query = m_database.prepare("SELECT 1 FROM workspaces WHERE id = ?");
    query.bind(1, id);
    return query.step();
}

WorkspaceModelPtr WorkspaceQueries::workspace(const std::string &id) const {
    return readWorkspace(id, true);
}

WorkspaceModelPtr WorkspaceQueries::workspaceSummary(const std::string &id) const {
    return readWorkspace(id, false);
}

WorkspaceModelPtr WorkspaceQueries::readWorkspace(const std::string &id, bool withDetails) const {
    auto query =
        m_database.prepare("SELECT id, created_by, created_at, image_url, name, active, verified,"
                           " EXISTS(SELECT 1 FROM price_lists p WHERE p.workspace_id = w.id AND p.main = 1)"
                           " FROM workspaces w WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw HttpFailure::notFound("No workspace has the id " + id + ".");
    auto workspace = std::make_shared<WorkspaceModel>();
    workspace->id = qtext(query.text(0));
    workspace->createdBy = qtext(query.optionalText(1));
    workspace->createdAt = QDateTime::fromString(qtext(query.text(2)), Qt::ISODateWithMs);
    workspace->imageUrl = qtext(query.text(3));
    workspace->name = qtext(query.text(4));
    workspace->active = query.integer(5);
    workspace->verified = query.real(6);
    workspace->hasMainPriceList = query.integer(7) != 0;
    if (withDetails) {
        workspace->branches = branchesOf(id);
        workspace->roles = roles();
    }
    return workspace;
}

QList<BranchModelPtr> WorkspaceQueries::branchesOf(const std::string &workspaceId) const {
    auto query = m_database.prepare("SELECT id, workspace_id, name, address, phone, location, active"
                                    " FROM branches WHERE workspace_id = ? ORDER BY rowid");
    query.bind(1, workspaceId);
    QList<BranchModelPtr> branches;
    while (query.step())
        branches.append(readBranch(query));
    return branches;
}

BranchModelPtr WorkspaceQueries::branch(const std::string &id) const {
    auto query = m_database.prepare(
        "SELECT id, workspace_id, name, address, phone, location, active FROM branches WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw HttpFailure::notFound("No branch has the id " + id + ".");
    return readBranch(query);
}

QList<RoleModel> WorkspaceQueries::roles() const {
    auto query = m_database.prepare("SELECT id, name, active FROM roles ORDER BY rowid");
    QList<RoleModel> roles;
    while (query.step())
        roles.append(RoleModel{qtext(query.text(0)), qtext(query.text(1)), query.integer(2) != 0});
    return roles;
}

WorkspaceOrdersAnalytics WorkspaceQueries::analytics(const std::string &id) const {
    WorkspaceOrdersAnalytics figures;
    auto count = [&](const char *sql, bool sent) {
        auto query = m_database.prepare(sql);
        query.bind(1, id);
        while (query.step()) {
            const auto stage = OrderStage::fromName(query.text(0));
            const qint64 orders = query.integer(1);
            (sent ? figures.sentOrders : figures.receivedOrders) += orders;
            if (stage)
                OrderStage::counter(figures, *stage, sent) += orders;
        }
    };
    count("SELECT stage, COUNT(*) FROM orders WHERE sender_workspace = ? GROUP BY stage", true);
    count("SELECT stage, COUNT(*) FROM orders WHERE received_workspace = ? GROUP BY stage", false);
    return figures;
}

LastOrderModelPtr WorkspaceQueries::lastSubmitted(const std::string &id) const {
    auto latest = [&](const char *sql) -> std::optional<QDateTime> {
        auto query = m_database.prepare(sql);
        query.bind(1, id);
        query.bind(2, OrderStage::name(OrderStage::Stage::submitted));
        if (query.step() && !query.isNull(0))
            return QDateTime::fromString(qtext(query.text(0)), Qt::ISODateWithMs);
        return std::nullopt;
    };
    auto last = std::make_shared<LastOrderModel>();
    last->lastSubmittedReceivedOrder =
        latest("SELECT MAX(created_at) FROM orders WHERE received_workspace = ? AND stage = ?");
    last->lastSubmittedSentOrder =
        latest("SELECT MAX(created_at) FROM orders WHERE sender_workspace = ? AND stage = ?");
    return last;
}

WorkspaceWrapper WorkspaceQueries::wrapper(const std::string &id) const {
    WorkspaceWrapper wrapper;
    wrapper.workSpace = workspace(id);
    wrapper.workspaceOrdersAnalytics = analytics(id);
    wrapper.lastSubmittedOrder = lastSubmitted(id);
    return wrapper;
}

void WorkspaceQueries::addBranch(const BranchRow &branch) {
    auto add = m_database.prepare("INSERT INTO branches(id, workspace_id, name, address, phone, location,"
                                  " active) VALUES(?, ?, ?, ?, ?, ?, ?)");
    add.bind(1, branch.id).bind(2, branch.workspaceId).bind(3, branch.name).bind(4, branch.address);
    add.bind(5, branch.phone).bind(6, branch.location).bind(7, static_cast<double>(branch.active));
    add.run();
}

bool WorkspaceQueries::updateBranch(const BranchRow &branch) {
    auto change = m_database.prepare(
        "UPDATE branches SET name = ?, address = ?, phone = ?, location = ?, active = ? WHERE id = ?");
    change.bind(1, branch.name).bind(2, branch.address).bind(3, branch.phone).bind(4, branch.location);
    change.bind(5, static_cast<double>(branch.active)).bind(6, branch.id);
    return change.run() > 0;
}
