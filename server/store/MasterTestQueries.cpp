/*
 * Reads the analyses table in rowid order as a page, a name search or a row-by-row walk. The three
 * selects use one column list because they share CatalogQueries' reader, which makes the record
 * from the current row.
 */
#include "store/MasterTestQueries.h"

#include "store/CatalogQueries.h"

QList<MasterTestModelPtr> MasterTestQueries::page(int limit, std::int64_t offset) const {
    auto rows = m_database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS
                                   " FROM analyses a ORDER BY a.rowid LIMIT ? OFFSET ?");
    rows.bind(1, limit).bind(2, offset);
    return rows.all(CatalogQueries::readMasterTest);
}

std::int64_t MasterTestQueries::count() const {
    auto total = m_database.prepare("SELECT COUNT(*) FROM analyses");
    return total.count();
}

QList<MasterTestModelPtr> MasterTestQueries::named(const std::string &text) const {
    auto rows = m_database.prepare(
        "SELECT " TXP_MASTER_TEST_COLUMNS
        " FROM analyses a WHERE instr(lower(a.name), lower(?)) > 0 ORDER BY a.rowid LIMIT 50");
    // instr() looks for the text as it stands, so % and _ are ordinary characters here, unlike in
    // LIKE.
    rows.bind(1, text);
    return rows.all(CatalogQueries::readMasterTest);
}

void MasterTestQueries::forEach(const std::function<void(const MasterTestModel &)> &visit) const {
    auto rows = m_database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS " FROM analyses a ORDER BY a.rowid");
    while (rows.step())
        visit(*CatalogQueries::readMasterTest(rows));
}
