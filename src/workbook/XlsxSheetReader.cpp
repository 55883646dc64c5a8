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

// "BC12" -> column index 54.
size_t columnOf(const char *reference) {
    size_t column = 0;
    for (; *reference >= 'A' && *reference <= 'Z'; ++reference)
        column = column * 26 + static_cast<size_t>(*reference - 'A' + 1);
    if (column == 0 || column > 16384)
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
    for (const auto &row : sheet.child("worksheet").child("sheetData").children("row")) {
        Row cells;
        for (const auto &cell : row.children("c")) {
            const size_t column = cell.attribute("r") ? columnOf(cell.attribute("r").value()) : cells.size();
            if (column >= cells.size())
                cells.resize(column + 1);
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
