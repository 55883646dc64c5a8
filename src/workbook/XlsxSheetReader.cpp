#include "workbook/XlsxSheetReader.h"

#include "workbook/WorkbookError.h"

#include <pugixml.hpp>

namespace {

const char *const kUnreadable = "The workbook's first sheet cannot be read.";

pugi::xml_document parse(const std::string &xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        throw WorkbookError(kUnreadable);
    return document;
}

// The text of a shared string or an inline string: its <t> runs joined.
std::string runsText(const pugi::xml_node &node) {
    if (const auto t = node.child("t"))
        return t.text().get();
    std::string text;
    for (const auto &run : node.children("r"))
        text += run.child("t").text().get();
    return text;
}

const char *const kTooLarge = "The workbook is too large or too densely packed to be read.";

// Excel's last column, XFD.
constexpr size_t kMaxColumns = 16384;
// Cells the rows may hold in all, blank ones before a filled cell included:
// a few bytes of XML can name a cell thousands of columns to the right.
constexpr size_t kMaxCells = size_t(4) << 20;

// "BC12" -> column index 54. Stops at the first letter past the last
// column, so that a long run of letters cannot wrap around into range.
size_t columnOf(const char *reference) {
    size_t column = 0;
    for (; *reference >= 'A' && *reference <= 'Z'; ++reference) {
        column = column * 26 + static_cast<size_t>(*reference - 'A' + 1);
        if (column > kMaxColumns)
            throw WorkbookError(kUnreadable);
    }
    if (column == 0)
        throw WorkbookError(kUnreadable);
    return column - 1;
}

// The path inside the archive of the workbook's first sheet.
std::string firstSheetPath(ZipEntryReader &zip) {
    const pugi::xml_document workbook = parse(zip.read("xl/workbook.xml"));
    const auto sheet = workbook.child("workbook").child("sheets").child("sheet");
    if (!sheet)
        throw WorkbookError(kUnreadable);
    const std::string relation = sheet.attribute("r:id").value();
    if (zip.contains("xl/_rels/workbook.xml.rels")) {
        const pugi::xml_document rels = parse(zip.read("xl/_rels/workbook.xml.rels"));
        for (const auto &rel : rels.child("Relationships").children("Relationship")) {
            if (relation != rel.attribute("Id").value())
                continue;
            std::string target = rel.attribute("Target").value();
            if (!target.empty() && target.front() == '/')
                return target.substr(1);
            return "xl/" + target;
        }
    }
    return "xl/worksheets/sheet1.xml";
}

} // namespace

std::vector<XlsxSheetReader::Row> XlsxSheetReader::read(const std::filesystem::path &file,
                                                        ZipEntryReader::Limits limits) {
    ZipEntryReader zip(file, limits);
    if (!zip.contains("xl/workbook.xml"))
        throw WorkbookError(WorkbookError::Kind::notWorkbook, "The file is not an Excel workbook (.xlsx).");

    std::vector<std::string> shared;
    if (zip.contains("xl/sharedStrings.xml")) {
        const pugi::xml_document strings = parse(zip.read("xl/sharedStrings.xml"));
        for (const auto &item : strings.child("sst").children("si"))
            shared.push_back(runsText(item));
    }

    const pugi::xml_document sheet = parse(zip.read(firstSheetPath(zip)));
    std::vector<Row> rows;
    size_t cellCount = 0;
    for (const auto &row : sheet.child("worksheet").child("sheetData").children("row")) {
        Row cells;
        // Every row counts, so that a sheet of empty rows is bounded too.
        if (++cellCount > kMaxCells)
            throw WorkbookError(kTooLarge);
        for (const auto &cell : row.children("c")) {
            const size_t column = cell.attribute("r") ? columnOf(cell.attribute("r").value()) : cells.size();
            if (column >= kMaxColumns)
                throw WorkbookError(kUnreadable);
            if (column >= cells.size()) {
                cellCount += column + 1 - cells.size();
                if (cellCount > kMaxCells)
                    throw WorkbookError(kTooLarge);
                cells.resize(column + 1);
            }
            const std::string type = cell.attribute("t").value();
            const char *value = cell.child("v").text().get();
            if (type == "s") {
                const size_t index = cell.child("v").text().as_ullong(shared.size());
                if (index >= shared.size())
                    throw WorkbookError(kUnreadable);
                cells[column] = shared[index];
            } else if (type == "inlineStr") {
                cells[column] = runsText(cell.child("is"));
            } else {
                cells[column] = value;
            }
        }
        // Trailing blank cells carry nothing.
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        rows.push_back(std::move(cells));
    }
    return rows;
}
