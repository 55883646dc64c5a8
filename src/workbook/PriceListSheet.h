#pragma once

#include "workbook/ZipEntryReader.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The sheet of a price list's test prices, as txp-server writes it on
// export and applies it on import: one row per test, the columns below.
namespace PriceListSheet {

inline const std::vector<std::string> kColumns{"test_id",    "list_id",      "name",
                                               "price",      "duration",     "commission_fies",
                                               "fixed_fies", "instructions", "active"};
// An import refuses a sheet without these.
inline const std::vector<std::string> kRequiredColumns{"test_id", "list_id", "active"};

// Bounds the import applies to the cells.
inline constexpr double kMaxDays = 3650;
inline constexpr std::size_t kMaxInstructionsLength = 2000;

// What a test costs in the list. A blank cell in an imported row keeps the
// stored value; a new test starts from these defaults.
struct Values {
    double price = 0;
    double duration = 1;
    double commission = 1;
    double fixedFees = 0;
    std::string instructions;
    int active = 1;

    bool operator==(const Values &) const = default;
};

// One row as the import reads it: the cells given (none for a blank cell,
// or for the instructions when the sheet has no such column).
struct Row {
    std::size_t rowNumber = 0;
    std::string testId;
    std::string listId;
    std::string name;
    std::optional<double> price;
    std::optional<double> duration;
    std::optional<double> commission;
    std::optional<double> fixedFees;
    std::optional<std::string> instructions;
    int active = 1;

    // The values after this row is applied over `stored`.
    Values appliedTo(const Values &stored) const;
};

// A row that the import would refuse, and why.
struct Problem {
    enum class Reason {
        // The cell is not a number; `cell` holds its text.
        notANumber,
        // A price or fee below 0.
        negative,
        // The duration is not a whole number of days from 0 to kMaxDays.
        notWholeDays,
        // The commission is not from 0 to 1.
        notAFraction,
        // "active" is not 0 or 1.
        notAFlag,
        // The test_id cell is blank.
        missingTestId,
        // The list_id is not the id of the list being imported into.
        otherList,
        // The instructions are longer than kMaxInstructionsLength.
        tooLong,
        // A formula whose result the file does not hold.
        uncalculated,
    };
    std::size_t rowNumber = 0;
    std::string column;
    // The column's letters in the sheet ("D").
    std::string columnLetters;
    Reason reason = Reason::notANumber;
    std::string cell;
    // The row's test, when it names one.
    std::string testId;
};

struct Sheet {
    std::vector<Row> rows;
    // Rows that break a rule, in sheet order; they are not in `rows`.
    std::vector<Problem> problems;
};

// Reads the first sheet of the workbook at `file` with the bounded reader.
// Throws WorkbookError when the file is not a readable workbook, is beyond
// the reader's limits, or lacks a required column. Every row that breaks a
// rule is reported in `problems` (the first broken cell of the row);
// rows whose list_id is not `listId` too, unless `listId` is empty.
Sheet read(const std::filesystem::path &file, const std::string &listId,
           ZipEntryReader::Limits limits = ZipEntryReader::Limits{});

} // namespace PriceListSheet
