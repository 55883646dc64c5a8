#include "store/MasterTestQueries.h"

#include "store/CatalogQueries.h"

QList<MasterTestModelPtr> MasterTestQueries::page(int limit, std::int64_t offset) const {
    auto rows = m_database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS
                                   " FROM analyses a ORDER BY a.rowid LIMIT ? OFFSET ?");
    rows.bind(1, limit).bind(2, offset);
    QList<MasterTestModelPtr> tests;
    while (rows.step())
        tests.append(CatalogQueries::readMasterTest(rows));
    return tests;
}

std::int64_t MasterTestQueries::count() const {
    auto total = m_database.prepare("SELECT COUNT(*) FROM analyses");
    total.step();
    return total.integer(0);
}

QList<MasterTestModelPtr> MasterTestQueries::named(const std::string &text) const {
    auto rows = m_database.prepare(
        "SELECT " TXP_MASTER_TEST_COLUMNS
        " FROM analyses a WHERE instr(lower(a.name), lower(?)) > 0 ORDER BY a.rowid LIMIT 50");
    rows.bind(1, text);
    QList<MasterTestModelPtr> tests;
    while (rows.step())
        tests.append(CatalogQueries::readMasterTest(rows));
    return tests;
}

void MasterTestQueries::forEach(const std::function<void(const MasterTestModel &)> &visit) const {
    auto rows = m_database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS " FROM analyses a ORDER BY a.rowid");
    while (rows.step())
        visit(*CatalogQueries::readMasterTest(rows));
}
