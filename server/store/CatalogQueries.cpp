/*
 * Runs the SQL for master tests, price lists and test prices and maps the rows to records by
 * column position. The read functions take a row that a statement has already stepped to, so other
 * queries selecting the same column macros can share them. Lookups of a single record throw a 404
 * failure when there is no row, while the exists functions return a bool. The answer() functions
 * then turn records into the JSON sent back.
 */
#include "store/CatalogQueries.h"

#include "http/HttpFailure.h"
#include "store/QtText.h"

#include "records/JsonWrite.h"

// The indexes follow the order of TXP_MASTER_TEST_COLUMNS and must change together with it. A test
// priced at 40, 55 and 70 reads as lowest 40, highest 70 and counter 3; one that no list prices
// reads as 0, 0 and 0.
MasterTestModelPtr CatalogQueries::readMasterTest(const Statement &row) {
    auto test = std::make_shared<MasterTestModel>();
    test->id = qtext(row.text(0));
    test->name = qtext(row.text(1));
    test->lowest = row.real(2);
    test->highest = row.real(3);
    test->counter = row.real(4);
    test->active = row.real(5);
    return test;
}

MasterTestModelPtr CatalogQueries::masterTest(const std::string &id) const {
    auto query = m_database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS " FROM analyses a WHERE a.id = ?");
    query.bind(1, id);
    if (!query.step())
        throw HttpFailure::notFound("No master test has the id " + id + ".");
    return readMasterTest(query);
}

namespace {
// Returns the failure instead of throwing it, so that both lookups below share one message and the
// throw stays visible at the call.
HttpFailure noSuchPriceList(const std::string &id) {
    return HttpFailure::notFound("No price list has the id " + id + ".");
}
} // namespace

void CatalogQueries::requirePriceList(const std::string &id) const {
    auto query = m_database.prepare("SELECT 1 FROM price_lists WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw noSuchPriceList(id);
}

PriceListModel CatalogQueries::priceList(const std::string &id) const {
    auto query = m_database.prepare("SELECT id, name, workspace_id, main, active, service_fees, minimum_fees"
                                    " FROM price_lists WHERE id = ?");
    query.bind(1, id);
    if (!query.step())
        throw noSuchPriceList(id);
    PriceListModel list;
    list.id = qtext(query.text(0));
    list.name = qtext(query.text(1));
    list.workspaceId = qtext(query.text(2));
    list.mainPriceList = query.integer(3) != 0;
    list.active = query.real(4);
    list.serviceFeesPercent = query.real(5);
    list.minimumFees = query.real(6);
    // Ordering by rowid gives the branches in the order their rows were inserted, not by id. Each
    // branch is then read by a query of its own.
    auto branches = m_database.prepare(
        "SELECT branch_id FROM price_list_branches WHERE price_list_id = ? ORDER BY rowid");
    branches.bind(1, id);
    for (const std::string &branchId : branches.texts(0))
        list.branches.append(m_workspaces.branch(branchId));
    // Comes after the loop because the ids are to cover the branches just added.
    list.fillBranchesIds();
    return list;
}

// The indexes follow TXP_PRICING_COLUMNS. The name at index 3 comes from the joined analyses row,
// not from the price, so renaming a master test shows in each list.
TestPricingDataModel CatalogQueries::readPricing(const Statement &row) {
    TestPricingDataModel pricing;
    pricing.id = Id{qtext(row.text(0)), qtext(row.text(1))};
    pricing.instructions = qtext(row.text(2));
    pricing.name = qtext(row.text(3));
    pricing.duration = row.integer(4);
    pricing.price = row.real(5);
    pricing.active = row.real(6);
    pricing.commissionFies = row.real(7);
    pricing.fixedFies = row.real(8);
    return pricing;
}

TestPricingDataModel CatalogQueries::pricing(const std::string &priceListId,
                                             const std::string &analysisId) const {
    auto query = m_database.prepare("SELECT " TXP_PRICING_COLUMNS
                                    " FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
                                    " WHERE t.price_list_id = ? AND t.analysis_id = ?");
    query.bind(1, priceListId).bind(2, analysisId);
    // The two ids form the primary key, so there is at most one row. An unknown price list ends
    // here as well, with the same message as an unpriced test.
    if (!query.step())
        throw HttpFailure::notFound("The price list does not price the test " + analysisId + ".");
    return readPricing(query);
}

nlohmann::ordered_json CatalogQueries::answer(const PriceListModel &list) {
    nlohmann::ordered_json body = list.toJson();
    // Set after toJson(), so these full branch objects replace any value the record wrote under
    // the same key.
    body["branches"] = JsonWrite::records(list.branches);
    return body;
}

nlohmann::ordered_json CatalogQueries::answer(const TestPricingDataModel &pricing) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["id"] = pricing.id.toJson();
    // Held in a named variable because items() only refers to the object; looping over a temporary
    // would leave it dangling.
    const nlohmann::ordered_json fields = pricing.toJson();
    for (const auto &[key, value] : fields.items())
        body[key] = value;
    return body;
}

// The id must be new: the primary key rejects a second row with the same one.
void CatalogQueries::addMasterTest(const std::string &id, const std::string &name, int active) {
    auto add = m_database.prepare("INSERT INTO analyses(id, name, active) VALUES(?, ?, ?)");
    add.bind(1, id).bind(2, name).bind(3, static_cast<double>(active));
    add.run();
}

bool CatalogQueries::updateMasterTest(const std::string &id, const std::string &name, int active) {
    auto change = m_database.prepare("UPDATE analyses SET name = ?, active = ? WHERE id = ?");
    change.bind(1, name).bind(2, static_cast<double>(active)).bind(3, id);
    // SQLite counts a matched row as changed even if the values stay the same, so saving without
    // edits still returns true.
    return change.run() > 0;
}

bool CatalogQueries::pricingExists(const std::string &priceListId, const std::string &analysisId) const {
    auto priced = m_database.prepare("SELECT 1 FROM test_prices WHERE price_list_id = ? AND analysis_id = ?");
    priced.bind(1, priceListId).bind(2, analysisId);
    return priced.step();
}

void CatalogQueries::writeTestPrice(const std::string &priceListId, const std::string &analysisId,
                                    const TestPriceValues &values) {
    // Inserts or updates in one statement, with each numbered parameter serving both halves. A
    // parameter left unbound is NULL, and COALESCE then picks the default on insert or the stored
    // value on update. With only a price of 30 given, a new row gets duration 1 and commission 1,
    // while a row with duration 2 and price 25 keeps its duration and becomes 30.
    auto write = m_database.prepare(
        "INSERT INTO test_prices(price_list_id, analysis_id, instructions, duration, price, active,"
        " commission, fixed_fees) VALUES(?1, ?2, COALESCE(?3, ''), COALESCE(?4, 1), COALESCE(?5, 0), ?6,"
        " COALESCE(?7, 1), COALESCE(?8, 0)) ON CONFLICT(price_list_id, analysis_id) DO UPDATE SET"
        " instructions = COALESCE(?3, instructions), duration = COALESCE(?4, duration),"
        " price = COALESCE(?5, price), active = ?6, commission = COALESCE(?7, commission),"
        " fixed_fees = COALESCE(?8, fixed_fees)");
    write.bind(1, priceListId).bind(2, analysisId).bind(3, values.instructions);
    // Tests for presence, not for zero: a given 0 is written as 0.
    if (values.duration)
        write.bind(4, *values.duration);
    if (values.price)
        write.bind(5, *values.price);
    // Written on every call, unlike the optional values: a caller that leaves the field at its
    // default of 1 switches an inactive price back on.
    write.bind(6, static_cast<double>(values.active));
    if (values.commission)
        write.bind(7, *values.commission);
    if (values.fixedFees)
        write.bind(8, *values.fixedFees);
    write.run();
}

bool CatalogQueries::masterTestExists(const std::string &id) const {
    auto known = m_database.prepare("SELECT 1 FROM analyses WHERE id = ?");
    known.bind(1, id);
    return known.step();
}
