#pragma once

// Workbooks written entry by entry, in the shapes that spreadsheet programs
// give them (or in none), for the tests of the workbook reader and of the
// import preview.

#include <minizip/zip.h>

#include <map>
#include <string>

namespace workbookarchive {

using Entries = std::map<std::string, std::string>;

// Writes the entries into an archive, deflated when `deflate` is set.
inline bool write(const std::string &path, const Entries &entries, bool deflate = false) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto &[name, content] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                         deflate ? Z_DEFLATED : 0, deflate ? 9 : 0, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

inline const std::string kWorkbook =
    R"(<workbook xmlns:r="r"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

inline std::string sheet(const std::string &rows) {
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// A workbook of one sheet with these rows (and shared strings, if any).
inline Entries withRows(const std::string &rows, const std::string &sharedStrings = {}) {
    Entries entries{{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", sheet(rows)}};
    if (!sharedStrings.empty())
        entries["xl/sharedStrings.xml"] = "<sst>" + sharedStrings + "</sst>";
    return entries;
}

} // namespace workbookarchive
