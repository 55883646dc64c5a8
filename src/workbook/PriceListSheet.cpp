/*
 * Reads a price list workbook into typed rows and applies such a row over stored values.
 * WorkbookTable streams the rows; for each one a RowReader parses the cells and keeps the first
 * problem it meets. That problem decides where the row goes: into `problems` when there is one,
 * otherwise into `rows`. One broken row therefore doesn't stop the others from being read.
 */
#include "workbook/PriceListSheet.h"

#include "workbook/WorkbookTable.h"
#include "workbook/XlsxSheetReader.h"

#include <cmath>

namespace PriceListSheet {

namespace {

using Reason = Problem::Reason;

// The length of UTF-8 text in UTF-16 code units, as the server counts it.
std::size_t utf16Length(const std::string &text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) belong to a character already counted at its lead byte.
        if ((byte & 0xC0) == 0x80)
            continue;
        // A lead byte from 0xF0 starts a four-byte character, which UTF-16 writes as a surrogate
        // pair: "aé😀" counts 1 + 1 + 2 = 4.
        length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// Reads one row; the first broken cell, if any, as a problem.
class RowReader {
public:
    explicit RowReader(const WorkbookTable::Row &row)
        : m_row(row) {}

    std::optional<Problem> problem;

    // The cell's text; empty, and a problem, for a formula without a result.
    std::string text(const std::string &column) {
        // Asked first because Row::text throws for such a cell, which would end the whole read
        // instead of marking this row.
        if (m_row.uncalculated(column)) {
            fail(column, Reason::uncalculated, {});
            return {};
        }
        return m_row.text(column);
    }

    // The number in `column`, none when blank; `allowed` checks its range.
    template <class Rule>
    std::optional<double> number(const std::string &column, Reason outOfRange, Rule allowed) {
        const std::string cell = WorkbookTable::withoutEdgeBlanks(text(column));
        // Once the row has a problem, in this column or an earlier one, further numbers aren't
        // parsed: the row is dropped anyway.
        if (cell.empty() || problem)
            return std::nullopt;
        const std::optional<double> value = WorkbookTable::parseNumber(cell);
        if (!value)
            fail(column, Reason::notANumber, cell);
        else if (!allowed(*value))
            fail(column, outOfRange, cell);
        // An out-of-range value is still returned; the caller must check `problem` before using
        // the row.
        return value;
    }

    void fail(const std::string &column, Reason reason, const std::string &cell) {
        // The first problem stays, so the order in which read() visits the columns decides which
        // one is reported.
        if (!problem)
            problem = Problem{m_row.number(), column, m_row.columnLetters(column), reason, cell, {}};
    }

private:
    const WorkbookTable::Row &m_row;
};

} // namespace

Values Row::appliedTo(const Values &stored) const {
    Values values = stored;
    values.price = price.value_or(stored.price);
    values.duration = duration.value_or(stored.duration);
    values.commission = commission.value_or(stored.commission);
    values.fixedFees = fixedFees.value_or(stored.fixedFees);
    // Present but empty text replaces the stored text, so a blank instructions cell clears it;
    // only a sheet without the column keeps it.
    if (instructions)
        values.instructions = *instructions;
    values.active = active;
    return values;
}

Sheet read(const std::filesystem::path &file, const std::string &listId, ZipEntryReader::Limits limits) {
    Sheet sheet;
    WorkbookTable::read(
        file, kRequiredColumns,
        [&](const WorkbookTable::Row &cells) {
            RowReader reader(cells);
            Row row;
            row.rowNumber = cells.number();
            row.testId = WorkbookTable::withoutEdgeBlanks(reader.text("test_id"));
            row.listId = WorkbookTable::withoutEdgeBlanks(reader.text("list_id"));
            // The name is shown only: a formula there refuses nothing.
            row.name = cells.uncalculated("name") ? std::string() : cells.text("name");
            // A test_id formula without a result also leaves the id empty, but is already reported
            // as uncalculated.
            if (row.testId.empty() && !reader.problem)
                reader.fail("test_id", Reason::missingTestId, {});
            if (!listId.empty() && row.listId != listId)
                reader.fail("list_id", Reason::otherList, row.listId);
            const auto amount = [](double value) { return value >= 0; };
            row.price = reader.number("price", Reason::negative, amount);
            row.duration = reader.number("duration", Reason::notWholeDays, [](double value) {
                return value >= 0 && value <= kMaxDays && value == std::floor(value);
            });
            row.commission = reader.number("commission_fies", Reason::notAFraction,
                                           [](double value) { return value >= 0 && value <= 1; });
            row.fixedFees = reader.number("fixed_fies", Reason::negative, amount);
            if (cells.hasColumn("instructions")) {
                row.instructions = reader.text("instructions");
                if (utf16Length(*row.instructions) > kMaxInstructionsLength)
                    reader.fail("instructions", Reason::tooLong, {});
            }
            const auto active = reader.number("active", Reason::notAFlag,
                                              [](double value) { return value == 0 || value == 1; });
            // A blank cell counts as 1, so it shows the test whatever the stored flag was.
            row.active = active ? static_cast<int>(*active) : 1;
            if (reader.problem) {
                // Set here because the RowReader doesn't know the id; PriceListComparison uses it
                // to count the test as named by the sheet.
                reader.problem->testId = row.testId;
                sheet.problems.push_back(std::move(*reader.problem));
            } else {
                sheet.rows.push_back(std::move(row));
            }
        },
        limits);
    return sheet;
}

} // namespace PriceListSheet
