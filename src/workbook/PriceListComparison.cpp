#include "workbook/PriceListComparison.h"

#include <string_view>
#include <unordered_map>
#include <utility>

using PriceListSheet::Values;

std::optional<double> PriceListComparison::Change::pricePercent() const {
    if (before.price == 0)
        return std::nullopt;
    return (after.price - before.price) / before.price * 100.0;
}

namespace {

// A test named by either sheet. Keys and row pointers point into the
// sheets, which outlive the comparison.
struct Test {
    // Its last row in the list as stored; none for a test new to the list.
    const PriceListSheet::Row *stored = nullptr;
    Values values;
    // The edited sheet names it (in a row it can read or not).
    bool named = false;
    // Its place among the applied tests, once a readable row names it.
    std::size_t applied = 0;
};

// A test as the edited sheet leaves it: its rows applied in order over the
// stored values, in the place of the first row that names it.
struct Applied {
    Test *test = nullptr;
    std::string_view testId;
    std::size_t rowNumber = 0;
    std::string_view newName;
    Values after;
};

} // namespace

PriceListComparison PriceListComparison::compare(const PriceListSheet::Sheet &current,
                                                 const PriceListSheet::Sheet &edited) {
    // The list as stored: the export has each test once; a repeated row
    // would be applied over the first like an import.
    std::unordered_map<std::string_view, Test> tests;
    tests.reserve(current.rows.size() + edited.rows.size() / 8);
    std::vector<std::pair<std::string_view, Test *>> order;
    order.reserve(current.rows.size());
    for (const auto &row : current.rows) {
        auto [found, inserted] = tests.try_emplace(row.testId);
        if (inserted)
            order.emplace_back(row.testId, &found->second);
        found->second.values = row.appliedTo(found->second.values);
        found->second.stored = &row;
    }

    // The sheet applied row by row; a later row of the same test replaces
    // the result (and its row number) but not its place.
    std::vector<Applied> applied;
    applied.reserve(edited.rows.size());
    for (const auto &row : edited.rows) {
        Test &test = tests[row.testId];
        if (!test.named) {
            test.named = true;
            test.applied = applied.size();
            applied.push_back(Applied{&test, row.testId, 0, {}, test.values});
        }
        Applied &entry = applied[test.applied];
        entry.rowNumber = row.rowNumber;
        entry.after = row.appliedTo(entry.after);
        if (!test.stored && !row.name.empty())
            entry.newName = row.name;
    }

    // A test named only by a refused row is not left out of the sheet: it
    // shows among the problems instead.
    for (const auto &problem : edited.problems) {
        if (const auto known = tests.find(problem.testId); known != tests.end())
            known->second.named = true;
    }

    PriceListComparison result;
    result.problems = edited.problems;
    for (auto &entry : applied) {
        const Test &test = *entry.test;
        if (test.stored && test.values == entry.after) {
            ++result.unchanged;
            continue;
        }
        Change change{entry.rowNumber, std::string(entry.testId),
                      test.stored ? test.stored->name : std::string(entry.newName), test.values,
                      std::move(entry.after)};
        if (!test.stored)
            result.added.push_back(std::move(change));
        else if (change.before.active == 1 && change.after.active == 0)
            result.switchedOff.push_back(std::move(change));
        else
            result.changed.push_back(std::move(change));
    }
    for (const auto &[id, test] : order) {
        if (!test->named)
            result.notInSheet.push_back(Kept{std::string(id), test->stored->name, test->values});
    }
    return result;
}
