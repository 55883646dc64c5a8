#include "workbook/PriceListComparison.h"

#include <unordered_map>

using PriceListSheet::Values;

std::optional<double> PriceListComparison::Change::pricePercent() const {
    if (before.price == 0)
        return std::nullopt;
    return (after.price - before.price) / before.price * 100.0;
}

PriceListComparison PriceListComparison::compare(const PriceListSheet::Sheet &current,
                                                 const PriceListSheet::Sheet &edited) {
    // The list as stored: test id -> its values (the export has each test
    // once; a repeated row would be applied over the first like an import).
    struct Stored {
        const PriceListSheet::Row *row = nullptr;
        Values values;
        bool named = false;
    };
    std::unordered_map<std::string, Stored> stored;
    stored.reserve(current.rows.size());
    std::vector<std::string> order;
    order.reserve(current.rows.size());
    for (const auto &row : current.rows) {
        auto [found, inserted] = stored.try_emplace(row.testId);
        if (inserted)
            order.push_back(row.testId);
        found->second.values = row.appliedTo(found->second.values);
        found->second.row = &row;
    }

    // The sheet applied row by row: test id -> its change, in order of the
    // first row that names it; a later row of the same test replaces the
    // result (and its row number) but not its place.
    struct Applied {
        Change change;
        bool isNew = false;
    };
    std::unordered_map<std::string, std::size_t> appliedIndex;
    appliedIndex.reserve(edited.rows.size());
    std::vector<Applied> applied;
    applied.reserve(edited.rows.size());
    for (const auto &row : edited.rows) {
        const auto [slot, first] = appliedIndex.try_emplace(row.testId, applied.size());
        if (first) {
            Applied entry;
            entry.change.testId = row.testId;
            const auto known = stored.find(row.testId);
            entry.isNew = known == stored.end();
            if (!entry.isNew) {
                known->second.named = true;
                entry.change.before = known->second.values;
                entry.change.name = known->second.row->name;
            }
            entry.change.after = entry.change.before;
            applied.push_back(std::move(entry));
        }
        Applied &entry = applied[slot->second];
        entry.change.rowNumber = row.rowNumber;
        entry.change.after = row.appliedTo(entry.change.after);
        if (entry.isNew && !row.name.empty())
            entry.change.name = row.name;
    }

    // A test named only by a refused row is not left out of the sheet: it
    // shows among the problems instead.
    for (const auto &problem : edited.problems) {
        if (const auto known = stored.find(problem.testId); known != stored.end())
            known->second.named = true;
    }

    PriceListComparison result;
    result.problems = edited.problems;
    for (auto &entry : applied) {
        if (entry.isNew)
            result.added.push_back(std::move(entry.change));
        else if (entry.change.before == entry.change.after)
            ++result.unchanged;
        else if (entry.change.before.active == 1 && entry.change.after.active == 0)
            result.switchedOff.push_back(std::move(entry.change));
        else
            result.changed.push_back(std::move(entry.change));
    }
    for (const auto &id : order) {
        const Stored &test = stored.at(id);
        if (!test.named)
            result.notInSheet.push_back(Kept{id, test.row->name, test.values});
    }
    return result;
}
