#pragma once

#include <stdexcept>
#include <string>

// A workbook that cannot be read or applied; its message is shown as it is.
// The kind lets a reader that speaks the user's language say the same in
// its own words.
class WorkbookError : public std::runtime_error {
public:
    enum class Kind {
        // The sheet's XML or its cells cannot be read.
        unreadable,
        // Not a zip archive, or a zip without a workbook in it.
        notWorkbook,
        // An OLE2 compound file: an Excel 97-2003 workbook (.xls) or a
        // workbook encrypted with a password, which Excel stores that way.
        compoundFile,
        // Beyond the reader's limits (entries, sizes, packing ratio, rows).
        tooLarge,
        // No first row naming the columns.
        emptySheet,
        // A required column is absent; column() names it, sheet() the
        // sheet that was read.
        missingColumn,
        // A row breaks a rule of its cells.
        badRow,
    };

    using std::runtime_error::runtime_error;
    WorkbookError(Kind kind, const std::string &message, std::string column = {}, std::string sheet = {})
        : std::runtime_error(message)
        , m_kind(kind)
        , m_column(std::move(column))
        , m_sheet(std::move(sheet)) {}

    // The refusals that several parts of the reader give.
    static WorkbookError unreadableSheet() {
        return WorkbookError(Kind::unreadable, "The workbook's first sheet cannot be read.");
    }
    static WorkbookError notWorkbook() {
        return WorkbookError(Kind::notWorkbook, "The file is not an Excel workbook (.xlsx).");
    }
    static WorkbookError tooLarge() {
        return WorkbookError(Kind::tooLarge, "The workbook is too large or too densely packed to be read.");
    }

    Kind kind() const { return m_kind; }
    const std::string &column() const { return m_column; }
    const std::string &sheet() const { return m_sheet; }

private:
    Kind m_kind = Kind::unreadable;
    std::string m_column;
    std::string m_sheet;
};
