#pragma once

#include "store/Database.h"
#include "store/WorkspaceQueries.h"

#include "records/master_test/MasterTestModel.h"
#include "records/price_list/PriceListModel.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <optional>
#include <string>

// The columns that readMasterTest() and readPricing() read, for statements
// that select rows of "analyses a" and "test_prices t JOIN analyses a". They
// are macros so that every statement stays one string literal.
#define TXP_MASTER_TEST_COLUMNS                                                                              \
    "a.id, a.name, COALESCE((SELECT MIN(price) FROM test_prices t WHERE t.analysis_id = a.id), 0),"          \
    " COALESCE((SELECT MAX(price) FROM test_prices t WHERE t.analysis_id = a.id), 0),"                       \
    " (SELECT COUNT(*) FROM test_prices t WHERE t.analysis_id = a.id), a.active"
#define TXP_PRICING_COLUMNS                                                                                  \
    "t.price_list_id, t.analysis_id, t.instructions, a.name, t.duration, t.price, t.active, t.commission,"   \
    " t.fixed_fees"

// The values of a test price to write. An absent value keeps what the list
// holds, or takes the default of a new price (no instructions, 1 day, price
// 0, commission 1, fixed fee 0).
struct TestPriceValues {
    std::optional<std::string> instructions;
    std::optional<std::int64_t> duration;
    std::optional<double> price;
    int active = 1;
    std::optional<double> commission;
    std::optional<double> fixedFees;
};

// Reads master tests, price lists and test prices into the console's records,
// and writes master tests and test prices (every writer of those rows goes
// through here).
// A master test's lowest and highest price and its count are worked out from
// the price lists that price it, so they always agree with them.
class CatalogQueries {
public:
    explicit CatalogQueries(Database &database)
        : m_database(database)
        , m_workspaces(database) {}

    // A row of TXP_MASTER_TEST_COLUMNS.
    static MasterTestModelPtr readMasterTest(const Statement &row);
    MasterTestModelPtr masterTest(const std::string &id) const;
    bool masterTestExists(const std::string &id) const;
    void addMasterTest(const std::string &id, const std::string &name, int active);
    // False when no master test has the id.
    bool updateMasterTest(const std::string &id, const std::string &name, int active);

    // With its branches and their ids; 404 when unknown.
    PriceListModel priceList(const std::string &id) const;
    // Refuses with 404 when no price list has the id.
    void requirePriceList(const std::string &id) const;

    // A row of TXP_PRICING_COLUMNS.
    static TestPricingDataModel readPricing(const Statement &row);
    TestPricingDataModel pricing(const std::string &priceListId, const std::string &analysisId) const;
    bool pricingExists(const std::string &priceListId, const std::string &analysisId) const;
    // Adds the price, or changes the one the list has for the test.
    void writeTestPrice(const std::string &priceListId, const std::string &analysisId,
                        const TestPriceValues &values);

    // The answers: the record writers' output with what the readers need
    // beside it (a price list's branch objects, a test price's key).
    static nlohmann::ordered_json answer(const PriceListModel &list);
    static nlohmann::ordered_json answer(const TestPricingDataModel &pricing);

private:
    Database &m_database;
    WorkspaceQueries m_workspaces;
};
