#pragma once

#include "workbook/XlsxSheetReader.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The rows of an imported sheet addressed by column name, read as a stream:
// the first row that holds anything names the columns, blank rows are
// skipped, and every refusal names the row and column as a person sees
// them in the spreadsheet.
class WorkbookTable {
public:
    // One row of the sheet, while it is being read.
    class Row {
    public:
        Row(const WorkbookTable &table, const XlsxSheetReader::Row &cells)
            : m_table(table)
            , m_cells(cells) {}

        // The spreadsheet's row number.
        std::size_t number() const { return m_cells.number; }
        bool hasColumn(const std::string &name) const { return m_table.columnOf(name).has_value(); }
        // The cell's text as it stands; empty when blank or when the column
        // is absent. Refuses the row when the cell holds a formula whose
        // result the file lacks.
        std::string text(const std::string &column) const;
        // A number (edge blanks allowed); none when the cell is blank or the
        // column absent. Refuses anything else.
        std::optional<double> number(const std::string &column) const;
        // Whether the cell holds a formula without its result.
        bool uncalculated(const std::string &column) const;
        // "D" for the fourth column; empty when the column is absent.
        std::string columnLetters(const std::string &column) const;

        // Refuses the whole workbook: "Row 9, column D: <why>. Nothing was
        // imported." (without the column when `column` is empty).
        [[noreturn]] void refuse(const std::string &column, const std::string &why) const;

    private:
        const XlsxSheetReader::Cell *cell(const std::string &column) const;

        const WorkbookTable &m_table;
        const XlsxSheetReader::Row &m_cells;
    };
    using RowHandler = std::function<void(const Row &)>;

    // Reads the first sheet of `file`: checks that it names the `required`
    // columns and gives `onRow` every row that is not blank, in order.
    // Throws WorkbookError, or whatever `onRow` throws.
    static void read(const std::filesystem::path &file, const std::vector<std::string> &required,
                     const RowHandler &onRow, ZipEntryReader::Limits limits = ZipEntryReader::Limits{});

    // A cell's text as a finite number written in full ("12", "0.5", "1e3"),
    // edge blanks allowed; none for anything else, blank included.
    static std::optional<double> parseNumber(const std::string &cell);
    // The text without blanks, tabs and line breaks at its ends: how column
    // names, ids and numbers are read.
    static std::string withoutEdgeBlanks(const std::string &text);
    // The message of a cell holding a formula without its result, after
    // "Row 9, column D: ".
    static std::string uncalculatedReason(const std::string &column);

    static constexpr std::size_t kMaxRows = 200000;

private:
    std::optional<std::size_t> columnOf(const std::string &name) const;

    std::vector<std::string> m_columns;
};
