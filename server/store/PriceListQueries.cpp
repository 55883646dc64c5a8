/*
 * Stores price lists with the branches they serve, and reads their test prices as pages, a name
 * search or a row-by-row walk. Price reads join each price to its test and leave the record to
 * CatalogQueries' reader. Saving a list can take several calls (the row, the demotion of the
 * others, the branches), and these form one change only inside a caller's Transaction.
 */
#include "store/PriceListQueries.h"

#include "store/CatalogQueries.h"

std::vector<std::string> PriceListQueries::idsOfWorkspace(const std::string &workspaceId) const {
    auto rows = m_database.prepare("SELECT id FROM price_lists WHERE workspace_id = ? ORDER BY rowid");
    rows.bind(1, workspaceId);
    return rows.texts(0);
}

std::optional<std::string> PriceListQueries::workspaceOf(const std::string &listId) const {
    auto owner = m_database.prepare("SELECT workspace_id FROM price_lists WHERE id = ?");
    owner.bind(1, listId);
    if (!owner.step())
        return std::nullopt;
    return owner.text(0);
}

void PriceListQueries::write(const PriceListRow &list) {
    // Numbered parameters let the insert and the update share one set of values. For an id that
    // exists, ?2 goes unused, which is why a list stays in its workspace.
    auto write = m_database.prepare(
        "INSERT INTO price_lists(id, workspace_id, name, main, active, service_fees, minimum_fees)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(id) DO UPDATE SET name = ?3, main = ?4, active = ?5,"
        " service_fees = ?6, minimum_fees = ?7");
    write.bind(1, list.id).bind(2, list.workspaceId).bind(3, list.name).bind(4, list.main ? 1 : 0);
    write.bind(5, static_cast<double>(list.active)).bind(6, list.serviceFees).bind(7, list.minimumFees);
    write.run();
}

void PriceListQueries::demoteOthers(const std::string &workspaceId, const std::string &mainListId) {
    // This only takes the mark away: the main list must get its own through write(). If mainListId
    // belongs to another workspace, no list of this one stays main.
    auto demote = m_database.prepare("UPDATE price_lists SET main = 0 WHERE workspace_id = ? AND id <> ?");
    demote.bind(1, workspaceId).bind(2, mainListId);
    demote.run();
}

void PriceListQueries::replaceBranches(const std::string &listId, const QStringList &branchIds) {
    // The old rows go first, so an empty branchIds leaves the list with no branches.
    auto clear = m_database.prepare("DELETE FROM price_list_branches WHERE price_list_id = ?");
    clear.bind(1, listId);
    clear.run();
    for (const QString &branchId : branchIds) {
        // A new Statement on each turn means the last one has been reset by its destructor, so the
        // next id can be bound.
        auto add = m_database.prepare(
            "INSERT OR IGNORE INTO price_list_branches(price_list_id, branch_id) VALUES(?, ?)");
        add.bind(1, listId).bind(2, branchId.toStdString());
        add.run();
    }
}

QList<TestPricingDataModel> PriceListQueries::prices(const std::string &listId, int limit,
                                                     std::int64_t offset) const {
    // Prices are paged by their own rowid, not the test's; the inner join leaves out a price whose
    // test has no row.
    auto rows = m_database.prepare("SELECT " TXP_PRICING_COLUMNS
                                   " FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
                                   " WHERE t.price_list_id = ? ORDER BY t.rowid LIMIT ? OFFSET ?");
    rows.bind(1, listId).bind(2, limit).bind(3, offset);
    return rows.all(CatalogQueries::readPricing);
}

std::int64_t PriceListQueries::priceCount(const std::string &listId) const {
    auto total = m_database.prepare("SELECT COUNT(*) FROM test_prices WHERE price_list_id = ?");
    total.bind(1, listId);
    return total.count();
}

QList<TestPricingDataModel> PriceListQueries::pricesNamed(const std::string &listId,
                                                          const std::string &text) const {
    // The limit applies after both conditions, so the 50 are matches within this list.
    auto rows = m_database.prepare(
        "SELECT " TXP_PRICING_COLUMNS " FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
        " WHERE t.price_list_id = ? AND instr(lower(a.name), lower(?)) > 0 ORDER BY t.rowid LIMIT 50");
    rows.bind(1, listId).bind(2, text);
    return rows.all(CatalogQueries::readPricing);
}

void PriceListQueries::forEachPrice(const std::string &listId,
                                    const std::function<void(const TestPricingDataModel &)> &visit) const {
    auto rows = m_database.prepare("SELECT " TXP_PRICING_COLUMNS
                                   " FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
                                   " WHERE t.price_list_id = ? ORDER BY t.rowid");
    rows.bind(1, listId);
    // Each record is built just for its call, so a visitor must copy what it wants to keep.
    while (rows.step())
        visit(CatalogQueries::readPricing(rows));
}
