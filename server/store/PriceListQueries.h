#pragma once

#include "store/Database.h"

#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A price list row as it is stored; the route checks the values first.
struct PriceListRow {
    std::string id;
    std::string workspaceId;
    std::string name;
    bool main = false;
    int active = 1;
    double serviceFees = 1;
    double minimumFees = 0;
};

// Writes price lists and lists them and their test prices; a single price
// list or test price and the writer of test prices are CatalogQueries'.
class PriceListQueries {
public:
    explicit PriceListQueries(Database &database)
        : m_database(database) {}

    // The lists of a workspace in the order they were added.
    std::vector<std::string> idsOfWorkspace(const std::string &workspaceId) const;
    // None when no list has the id.
    std::optional<std::string> workspaceOf(const std::string &listId) const;
    // Adds the list or changes its fields (never its workspace).
    void write(const PriceListRow &list);
    // A workspace has one main list: every list of it but `mainListId` stops being main.
    void demoteOthers(const std::string &workspaceId, const std::string &mainListId);
    // The branches the list serves become these (the route checks that they exist).
    void replaceBranches(const std::string &listId, const QStringList &branchIds);

    // The list's test prices in the order they were added.
    QList<TestPricingDataModel> prices(const std::string &listId, int limit, std::int64_t offset) const;
    std::int64_t priceCount(const std::string &listId) const;
    // Test prices whose test's name holds `text` (ASCII letters in any case), at most 50.
    QList<TestPricingDataModel> pricesNamed(const std::string &listId, const std::string &text) const;
    // Every test price of the list, one after the other, without holding them all.
    void forEachPrice(const std::string &listId,
                      const std::function<void(const TestPricingDataModel &)> &visit) const;

private:
    Database &m_database;
};
