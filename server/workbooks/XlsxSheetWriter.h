#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;

// Writes one sheet of a workbook row by row with libxlsxwriter in constant
// memory mode: each row goes to disk as it is written, so a sheet of any
// length needs the memory of one row.
class XlsxSheetWriter {
public:
    using Cell = std::variant<std::string, double>;

    // The first row holds the column names.
    XlsxSheetWriter(const std::filesystem::path &file, const std::string &sheetName,
                    const std::vector<std::string> &columns);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    void addRow(const std::vector<Cell> &cells);
    // Completes the file; a writer destroyed without it leaves no workbook.
    void close();

private:
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    unsigned m_row = 0;
};
