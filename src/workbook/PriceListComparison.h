#pragma once

#include "workbook/PriceListSheet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What importing an edited price list sheet would change in the list as it
// is now (its fresh export), test by test, following the import's rules:
// rows are applied in order over the stored prices (a later row of the same
// test wins), a blank cell keeps the stored value, a new test starts from
// the defaults, and tests absent from the sheet stay as they are.
class PriceListComparison {
public:
    struct Change {
        std::size_t rowNumber = 0;
        std::string testId;
        std::string name;
        PriceListSheet::Values before;
        PriceListSheet::Values after;

        // The change of the price in percent of the old price; none when the
        // old price is 0 (or for a test that is new to the list).
        std::optional<double> pricePercent() const;
    };
    struct Kept {
        std::string testId;
        std::string name;
        PriceListSheet::Values values;
    };

    // Tests new to the list (`before` holds the defaults).
    std::vector<Change> added;
    // Tests shown to customers now and hidden after the import, whatever
    // else changes with them.
    std::vector<Change> switchedOff;
    // Other tests whose values change (a hidden test shown again included).
    std::vector<Change> changed;
    // Tests of the list that the sheet does not name (in a row it can read
    // or not): the import keeps them.
    std::vector<Kept> notInSheet;
    // Tests the sheet names with the values they already have.
    std::size_t unchanged = 0;
    // Rows the import would refuse; the server applies nothing while any
    // is left.
    std::vector<PriceListSheet::Problem> problems;

    bool changesNothing() const { return added.empty() && switchedOff.empty() && changed.empty(); }

    // `current` is the export of the list, `edited` the sheet to import.
    static PriceListComparison compare(const PriceListSheet::Sheet &current,
                                       const PriceListSheet::Sheet &edited);
};
