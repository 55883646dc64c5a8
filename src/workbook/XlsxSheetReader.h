#pragma once

#include "workbook/ZipEntryReader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Reads the first sheet of an .xlsx workbook row by row, as the sheet's XML
// is inflated, through the bounded zip reader: memory holds the shared
// strings and one row, whatever the sheet's length. Rows and cells stand
// where their references put them (programs leave empty rows and cells
// out); texts come as they stand, with the _xHHHH_ escapes of the file
// format decoded; numbers in the text the file holds.
class XlsxSheetReader {
public:
    struct Cell {
        // From 0 for column A.
        std::size_t column = 0;
        std::string text;
        // A formula whose result the file does not hold (a program that
        // writes formulas without calculating them): its value is unknown.
        bool uncalculated = false;
    };
    struct Row {
        // The row's number as the spreadsheet shows it, from 1.
        std::size_t number = 0;
        // The cells that hold something, in column order.
        std::vector<Cell> cells;

        // The cell in `column`, or none when it is blank.
        const Cell *find(std::size_t column) const;
    };
    using RowHandler = std::function<void(const Row &)>;

    // Opens the workbook and finds its first sheet; throws WorkbookError
    // when the file is no workbook that can be read.
    explicit XlsxSheetReader(const std::filesystem::path &file,
                             ZipEntryReader::Limits limits = ZipEntryReader::Limits{});

    // The first sheet's name, as its tab shows it.
    const std::string &sheetName() const { return m_sheetName; }
    // Reads the sheet, giving `onRow` each row in order (rows without any
    // cell included); whatever `onRow` throws stops the reading.
    void readRows(const RowHandler &onRow);

    // The letters of a column: 0 is "A", 27 is "AB".
    static std::string columnLetters(std::size_t column);

    // Excel's last column (XFD) and row.
    static constexpr std::size_t kMaxColumns = 16384;
    static constexpr std::size_t kMaxRowNumber = 1048576;

private:
    void findFirstSheet();
    void readSharedStrings();

    ZipEntryReader m_zip;
    std::string m_sheetPath;
    std::string m_sheetName;
    std::uint64_t m_maxSharedStringBytes = 0;
    std::vector<std::string> m_shared;
};
