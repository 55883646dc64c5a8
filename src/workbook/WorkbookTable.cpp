/*
 * Gives access to sheet rows by column name and turns cell text into numbers. The constructor
 * takes the header from the first row, checks the required columns and keeps the rows that hold
 * something, along with their original row numbers. Lookups then go through text, which trims, and
 * number builds on it and throws on text that is not a number. Row indexes are not checked, so
 * they must stay below size().
 */
#include "workbook/WorkbookTable.h"

#include "workbook/WorkbookError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
std::string trimmed(const std::string &text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}
} // namespace

WorkbookTable::WorkbookTable(std::vector<XlsxSheetReader::Row> rows,
                             const std::vector<std::string> &required) {
    if (rows.empty())
        throw WorkbookError(WorkbookError::Kind::emptySheet,
                            "The sheet is empty: its first row must name the columns.");
    for (const std::string &name : rows.front())
        m_columns.push_back(trimmed(name));
    for (const std::string &name : required) {
        if (!hasColumn(name))
            throw WorkbookError(WorkbookError::Kind::missingColumn,
                                "The sheet has no column \"" + name + "\".", name);
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        const bool blank = std::all_of(rows[i].begin(), rows[i].end(),
                                       [](const std::string &cell) { return trimmed(cell).empty(); });
        if (blank)
            continue;
        // Checked before adding, so exactly kMaxRows filled rows pass; blank rows do not count.
        if (m_rows.size() == kMaxRows)
            throw WorkbookError(WorkbookError::Kind::tooLarge,
                                "The sheet has more than " + std::to_string(kMaxRows) + " rows.");
        m_rows.push_back(std::move(rows[i]));
        // Pushed together with the row, so both vectors share an index. Skipped rows still count:
        // if rows[1] is blank, rows[2] becomes index 0 with number 3.
        m_numbers.push_back(i + 1);
    }
}

bool WorkbookTable::hasColumn(const std::string &name) const {
    return std::find(m_columns.begin(), m_columns.end(), name) != m_columns.end();
}

std::string WorkbookTable::text(size_t index, const std::string &column) const {
    // When two columns carry the same name, the leftmost is used. The match is exact, including
    // case.
    const auto found = std::find(m_columns.begin(), m_columns.end(), column);
    if (found == m_columns.end())
        return {};
    const auto position = static_cast<size_t>(found - m_columns.begin());
    const auto &row = m_rows[index];
    // A row can be shorter than the header, since the sheet reader drops trailing blank cells;
    // those read as empty.
    return position < row.size() ? trimmed(row[position]) : std::string();
}

std::optional<double> WorkbookTable::number(size_t index, const std::string &column) const {
    const std::string cell = text(index, column);
    if (cell.empty())
        return std::nullopt;
    const std::optional<double> value = parseNumber(cell);
    if (!value)
        refuse(index, "\"" + column + "\" must be a number, not \"" + cell + "\"");
    return value;
}

std::optional<double> WorkbookTable::parseNumber(const std::string &cell) {
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be consumed, which refuses "12 kg" and "1,5". from_chars also accepts
    // "inf" and "nan", hence the finite check, and it reports "1e999" as out of range.
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void WorkbookTable::refuse(size_t index, const std::string &why) const {
    throw WorkbookError(WorkbookError::Kind::badRow,
                        "Row " + std::to_string(rowNumber(index)) + ": " + why + ". Nothing was imported.");
}
