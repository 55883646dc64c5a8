#include "workbooks/XlsxSheetWriter.h"

#include "workbook/XlsxEscapes.h"

#include <xlsxwriter.h>

#include <stdexcept>

namespace {
void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string("cannot write the workbook: ") + lxw_strerror(error));
}

// A text as libxlsxwriter must be given it. It writes control characters
// as the file format's escapes ("\r" as "_x000D_"), but leaves a text that
// looks like an escape as it is, which every reader would then decode: the
// format writes such a text's "_" as "_x005F_", so that "_x000D_" typed by
// a user stays that text. A NUL, which would end the C string it takes, is
// written as its escape here.
std::string forTheWriter(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (XlsxEscapes::unitAt(text, at))
            out += "_x005F_";
        else if (c == '\0')
            out += "_x0000_";
        else
            out += c;
    }
    return out;
}
} // namespace

XlsxSheetWriter::XlsxSheetWriter(const std::filesystem::path &file, const std::string &sheetName,
                                 const std::vector<std::string> &columns) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const std::filesystem::path tmp = file.parent_path();
    const std::string tmpdir = tmp.string();
    options.tmpdir = const_cast<char *>(tmpdir.c_str());
    m_workbook = workbook_new_opt(file.c_str(), &options);
    if (!m_workbook)
        throw std::runtime_error("cannot create the workbook " + file.string());
    m_sheet = workbook_add_worksheet(m_workbook, sheetName.c_str());
    if (!m_sheet)
        throw std::runtime_error("cannot add the sheet " + sheetName);
    std::vector<Cell> header(columns.begin(), columns.end());
    addRow(header);
}

XlsxSheetWriter::~XlsxSheetWriter() {
    if (m_workbook) {
        // Closing writes the file; when close() was not reached the caller
        // drops that file, so a partial workbook is never served.
        workbook_close(m_workbook);
    }
}

void XlsxSheetWriter::addRow(const std::vector<Cell> &cells) {
    for (size_t column = 0; column < cells.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        if (const auto *text = std::get_if<std::string>(&cells[column]))
            check(worksheet_write_string(m_sheet, m_row, col, forTheWriter(*text).c_str(), nullptr));
        else
            check(worksheet_write_number(m_sheet, m_row, col, std::get<double>(cells[column]), nullptr));
    }
    ++m_row;
}

void XlsxSheetWriter::close() {
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr;
    check(workbook_close(workbook));
}
