/*
 * Turns the stream of sheet rows into rows whose cells are looked up by column name. The first row
 * with cells fills the column names and is checked for the required ones; later rows that aren't
 * blank go to the handler one at a time. Row finds a cell by translating its name to a position
 * through the table, and its refusals leave as WorkbookError, which ends the read.
 */
#include "workbook/WorkbookTable.h"

#include "workbook/WorkbookError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string WorkbookTable::withoutEdgeBlanks(const std::string &text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

void WorkbookTable::read(const std::filesystem::path &file, const std::vector<std::string> &required,
                         const RowHandler &onRow, ZipEntryReader::Limits limits) {
    XlsxSheetReader sheet(file, limits);
    WorkbookTable table;
    bool named = false;
    std::size_t rows = 0;
    sheet.readRows([&](const XlsxSheetReader::Row &cells) {
        // A row without cells can't name the columns, so the search for the header goes on below
        // it.
        if (cells.cells.empty())
            return;
        if (!named) {
            named = true;
            for (const auto &cell : cells.cells) {
                // Columns skipped in the header get empty names: cells in A and C give three
                // entries, the middle one empty. This relies on cells coming in rising column
                // order, since resize also shrinks.
                table.m_columns.resize(cell.column + 1);
                table.m_columns[cell.column] = withoutEdgeBlanks(cell.text);
            }
            // Checked before the first data row, so the handler never runs on a sheet that lacks a
            // required column.
            for (const std::string &name : required) {
                if (!table.columnOf(name))
                    throw WorkbookError(WorkbookError::Kind::missingColumn,
                                        "The workbook's first sheet, \"" + sheet.sheetName() +
                                            "\", has no column \"" + name +
                                            "\"; the import reads the first sheet only.",
                                        name, sheet.sheetName());
            }
            return;
        }
        // A formula without a result has content even if its text is empty; skipping the row would
        // hide it from the handler.
        const bool blank = std::all_of(cells.cells.begin(), cells.cells.end(), [](const auto &cell) {
            return !cell.uncalculated && withoutEdgeBlanks(cell.text).empty();
        });
        if (blank)
            return;
        // Only rows that aren't blank count, the header excluded. The limit is noticed while
        // streaming, so the handler has already received the first kMaxRows rows when this throws.
        if (++rows > kMaxRows)
            throw WorkbookError(WorkbookError::Kind::tooLarge,
                                "The sheet has more than " + std::to_string(kMaxRows) + " rows.");
        // The Row only refers to the table and the cells, so a handler must copy what it wants to
        // keep after it returns.
        onRow(Row(table, cells));
    });
    if (!named)
        throw WorkbookError(WorkbookError::Kind::emptySheet,
                            "The sheet is empty: its first row must name the columns.");
}

std::optional<std::size_t> WorkbookTable::columnOf(const std::string &name) const {
    const auto found = std::find(m_columns.begin(), m_columns.end(), name);
    // An empty name would match a skipped header column, so it is refused. When a name occurs
    // twice, the leftmost column wins.
    if (found == m_columns.end() || name.empty())
        return std::nullopt;
    return static_cast<std::size_t>(found - m_columns.begin());
}

const XlsxSheetReader::Cell *WorkbookTable::Row::cell(const std::string &column) const {
    const auto position = m_table.columnOf(column);
    return position ? m_cells.find(*position) : nullptr;
}

std::string WorkbookTable::Row::text(const std::string &column) const {
    const XlsxSheetReader::Cell *found = cell(column);
    // Throws, so a caller that wants to carry on past such a cell must ask uncalculated() first.
    if (found && found->uncalculated)
        refuse(column, uncalculatedReason(column));
    return found ? found->text : std::string();
}

bool WorkbookTable::Row::uncalculated(const std::string &column) const {
    const XlsxSheetReader::Cell *found = cell(column);
    return found && found->uncalculated;
}

std::string WorkbookTable::Row::columnLetters(const std::string &column) const {
    const auto position = m_table.columnOf(column);
    return position ? XlsxSheetReader::columnLetters(*position) : std::string();
}

std::optional<double> WorkbookTable::Row::number(const std::string &column) const {
    const std::string cell = withoutEdgeBlanks(text(column));
    if (cell.empty())
        return std::nullopt;
    const std::optional<double> value = parseNumber(cell);
    if (!value)
        refuse(column, "\"" + column + "\" must be a number, not \"" + cell + "\"");
    return value;
}

std::optional<double> WorkbookTable::parseNumber(const std::string &text) {
    const std::string cell = withoutEdgeBlanks(text);
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character that doesn't fit, so "12abc" is caught by `end`; it
    // also accepts "inf" and "nan", which isfinite turns away.
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string WorkbookTable::uncalculatedReason(const std::string &column) {
    return "\"" + column +
           "\" holds a formula whose result the file does not hold; open the workbook in a spreadsheet "
           "program, save it, and import it again";
}

void WorkbookTable::Row::refuse(const std::string &column, const std::string &why) const {
    const std::string letters = columnLetters(column);
    const std::string where =
        "Row " + std::to_string(number()) + (letters.empty() ? std::string() : ", column " + letters);
    throw WorkbookError(WorkbookError::Kind::badRow, where + ": " + why + ". Nothing was imported.");
}
