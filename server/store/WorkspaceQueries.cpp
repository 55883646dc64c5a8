/*
 * Runs SQL over the workspaces, branches, roles and orders tables and turns the rows into the
 * console's records. Reads bind their parameters, step the statement and copy columns by position,
 * so a SELECT list and the code reading it must change together. wrapper() joins a detailed
 * workspace read with order counts and latest order times. Reading a single record with an unknown
 * id throws a 404 failure, whereas the existence checks and the two switches answer false.
 */
#include "store/WorkspaceQueries.h"

#include "http/HttpFailure.h"
#include "store/OrderStage.h"
#include "store/QtText.h"

namespace {

// Takes the columns by position: id, workspace, name, address, phone, location, active.
// branchesOf() and branch() both select in this order, so a column added to one must go into the
// other at the same place.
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

HttpFailure noSuchWorkspace(const std::string &id) {
    return HttpFailure::notFound("No workspace has the id " + id + ".");
}

} // namespace

void WorkspaceQueries::requireExists(const std::string &id) const {
    auto query = m_database.prepare("SELECT 1 FROM workspaces WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw noSuchWorkspace(id);
}

WorkspaceModelPtr WorkspaceQueries::workspace(const std::string &id) const {
    return readWorkspace(id, true);
}

WorkspaceModelPtr WorkspaceQueries::workspaceSummary(const std::string &id) const {
    return readWorkspace(id, false);
}

// Serves both workspace() and workspaceSummary(). Without details no branch or role query runs,
// which keeps a nested record down to one statement and leaves both lists as the model created
// them.
WorkspaceModelPtr WorkspaceQueries::readWorkspace(const std::string &id, bool withDetails) const {
    // The EXISTS column is 1 as soon as one price list of the workspace has main = 1 and 0
    // otherwise, so a workspace without price lists still yields its row.
    auto query =
        m_database.prepare("SELECT id, created_by, created_at, image_url, name, active, verified,"
                           " EXISTS(SELECT 1 FROM price_lists p WHERE p.workspace_id = w.id AND p.main = 1)"
                           " FROM workspaces w WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw noSuchWorkspace(id);
    auto workspace = std::make_shared<WorkspaceModel>();
    workspace->id = qtext(query.text(0));
    workspace->createdBy = qtext(query.optionalText(1));
    // add() writes created_at in this same format; the two must change together or stored times
    // may no longer parse.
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
    return query.all(readBranch);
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
    return query.all([](const Statement &row) {
        return RoleModel{qtext(row.text(0)), qtext(row.text(1)), row.integer(2) != 0};
    });
}

// Fills the figures with two grouped queries, each giving one row per stage. An order whose sender
// and receiver are both this workspace counts once on each side.
WorkspaceOrdersAnalytics WorkspaceQueries::analytics(const std::string &id) const {
    WorkspaceOrdersAnalytics figures;
    auto count = [&](const char *sql, bool sent) {
        auto query = m_database.prepare(sql);
        query.bind(1, id);
        while (query.step()) {
            const auto stage = OrderStage::fromName(query.text(0));
            const qint64 orders = query.integer(1);
            (sent ? figures.sentOrders : figures.receivedOrders) += orders;
            // A stage name that fromName() does not know still counts in the total but in no stage
            // counter: groups of 3 submitted and 2 unknown orders add 5 to the total and 3 to the
            // submitted counter.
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
        // MAX without GROUP BY gives one row even when no order matches, and that row holds NULL,
        // so it is the null check that turns "no such order" into nullopt.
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
    // Comes first because it throws for an unknown id, so the order queries run only for a
    // workspace that exists.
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

// The row's workspaceId is not used, so a branch cannot move to another workspace here. The result
// depends on matched rows, not on differences: saving the same values again still returns true.
bool WorkspaceQueries::updateBranch(const BranchRow &branch) {
    auto change = m_database.prepare(
        "UPDATE branches SET name = ?, address = ?, phone = ?, location = ?, active = ? WHERE id = ?");
    change.bind(1, branch.name).bind(2, branch.address).bind(3, branch.phone).bind(4, branch.location);
    change.bind(5, static_cast<double>(branch.active)).bind(6, branch.id);
    return change.run() > 0;
}

// Ordering by rowid keeps the pages in a fixed sequence: limit 20 with offset 40 gives the 41st to
// 60th workspace, and an offset past the end gives an empty list.
std::vector<std::string> WorkspaceQueries::ids(int limit, std::int64_t offset) const {
    auto rows = m_database.prepare("SELECT id FROM workspaces ORDER BY rowid LIMIT ? OFFSET ?");
    rows.bind(1, limit);
    rows.bind(2, offset);
    return rows.texts(0);
}

std::int64_t WorkspaceQueries::count() const {
    auto total = m_database.prepare("SELECT COUNT(*) FROM workspaces");
    return total.count();
}

// Both sides are lowered before the search, so "ab" finds "CAB".
std::vector<std::string> WorkspaceQueries::idsNamed(const std::string &text) const {
    // instr() matches the text as it is: '%', '_' and quotes are plain
    // characters here. lower() folds ASCII letters; Arabic has no case.
    auto rows = m_database.prepare(
        "SELECT id FROM workspaces WHERE instr(lower(name), lower(?)) > 0 ORDER BY rowid LIMIT 50");
    rows.bind(1, text);
    return rows.texts(0);
}

void WorkspaceQueries::add(const std::string &id, const std::string &name, const std::string &imageUrl,
                           int active, const std::string &creator) {
    // Taken in UTC, so stored times do not depend on the server's time zone.
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    auto insert = m_database.prepare("INSERT INTO workspaces(id, name, image_url, active, verified,"
                                     " created_by, created_at) VALUES(?, ?, ?, ?, 0, ?, ?)");
    // verified is a literal 0 in the statement and takes no placeholder, which is why the creator
    // is parameter 5 and the time parameter 6.
    insert.bind(1, id).bind(2, name).bind(3, imageUrl).bind(4, active).bind(5, creator).bind(6, now);
    insert.run();
}

void WorkspaceQueries::update(const std::string &id, const std::string &name, const std::string &imageUrl,
                              std::optional<int> active) {
    auto change = m_database.prepare(
        "UPDATE workspaces SET name = ?, image_url = ?, active = COALESCE(?, active) WHERE id = ?");
    // Parameter 3 stays unbound when no active value is given. SQLite reads an unbound parameter
    // as NULL, and COALESCE then keeps the stored value; a given 0 is not NULL and is written.
    change.bind(1, name).bind(2, imageUrl).bind(4, id);
    if (active)
        change.bind(3, *active);
    change.run();
}

bool WorkspaceQueries::setVerified(const std::string &id, int verified) {
    auto change = m_database.prepare("UPDATE workspaces SET verified = ? WHERE id = ?");
    change.bind(1, verified).bind(2, id);
    return change.run() > 0;
}

bool WorkspaceQueries::setActive(const std::string &id, int active) {
    auto change = m_database.prepare("UPDATE workspaces SET active = ? WHERE id = ?");
    change.bind(1, active).bind(2, id);
    return change.run() > 0;
}

bool WorkspaceQueries::branchExists(const std::string &id) const {
    auto query = m_database.prepare("SELECT 1 FROM branches WHERE id = ?");
    query.bind(1, id);
    return query.step();
}

// False both for an unknown branch and for a branch of another workspace; the answer does not tell
// the two apart.
bool WorkspaceQueries::branchBelongs(const std::string &branchId, const std::string &workspaceId) const {
    auto query = m_database.prepare("SELECT 1 FROM branches WHERE id = ? AND workspace_id = ?");
    query.bind(1, branchId).bind(2, workspaceId);
    return query.step();
}

std::vector<std::string> WorkspaceQueries::branchIds(int limit, std::int64_t offset) const {
    auto rows = m_database.prepare("SELECT id FROM branches ORDER BY rowid LIMIT ? OFFSET ?");
    rows.bind(1, limit).bind(2, offset);
    return rows.texts(0);
}

std::int64_t WorkspaceQueries::branchCount() const {
    auto total = m_database.prepare("SELECT COUNT(*) FROM branches");
    return total.count();
}

bool WorkspaceQueries::roleExists(const std::string &id) const {
    auto role = m_database.prepare("SELECT 1 FROM roles WHERE id = ?");
    role.bind(1, id);
    return role.step();
}
