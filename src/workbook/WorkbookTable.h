#pragma once

#include "workbook/XlsxSheetReader.h"

#include <optional>
#include <string>
#include <vector>

// The rows of an imported sheet addressed by column name: the first row
// names the columns, blank rows are skipped, and every refusal names the
// row as a person sees it in the spreadsheet.
class WorkbookTable {
public:
    WorkbookTable(std::vector<XlsxSheetReader::Row> rows, const std::vector<std::string> &required);

    size_t size() const { return m_rows.size(); }
    // The spreadsheet's row number of row `index`.
    size_t rowNumber(size_t index) const { return m_numbers[index]; }

    bool hasColumn(const std::string &name) const;
    // The cell's text; empty when blank or when the column is absent.
    std::string text(size_t index, const std::string &column) const;
    // A number; none when the cell is blank or the column absent.
    std::optional<double> number(size_t index, const std::string &column) const;

    // A trimmed cell's text as a finite number written in full ("12",
    // "0.5", "1e3"); none for anything else, blank included.
    static std::optional<double> parseNumber(const std::string &cell);

    [[noreturn]] void refuse(size_t index, const std::string &why) const;

    static constexpr size_t kMaxRows = 200000;

private:
    std::vector<std::string> m_columns;
    std::vector<XlsxSheetReader::Row> m_rows;
    std::vector<size_t> m_numbers;
};
