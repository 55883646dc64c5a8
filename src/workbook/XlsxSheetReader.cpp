/*
 * Turns the first sheet of an .xlsx file into rows of text cells. The constructor refuses compound
 * files, opens the zip, finds the sheet's path through the workbook's relationships and loads the
 * shared strings into m_shared; readRows then streams the sheet through a parser that looks
 * strings up there and hands each finished row to the caller. The small parts are parsed whole
 * with pugixml, while the shared strings and the sheet go piece by piece through two
 * XmlStreamParser subclasses. A reference, index or size out of range ends the reading with a
 * WorkbookError.
 */
#include "workbook/XlsxSheetReader.h"

#include "workbook/WorkbookError.h"
#include "workbook/XlsxEscapes.h"
#include "workbook/XmlStreamParser.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <utility>

namespace {

// Excel holds at most 32,767 characters in a cell; with every character
// written as a 7-byte escape, a cell's XML text stays below this.
constexpr std::size_t kMaxCellBytes = std::size_t(1) << 20;

[[noreturn]] void unreadable() {
    throw WorkbookError::unreadableSheet();
}

// The first bytes of an OLE2 compound file: Excel 97-2003 workbooks, and
// .xlsx workbooks encrypted with a password, which Excel wraps in one.
bool isCompoundFile(const std::filesystem::path &file) {
    static constexpr std::array<unsigned char, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> head{};
    // A file shorter than eight bytes, or one that cannot be opened, counts as no compound file;
    // opening it as a zip then decides.
    if (!in.read(head.data(), head.size()))
        return false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        // char may be signed: without the cast, 0xD0 would read as -48 and not match 208.
        if (static_cast<unsigned char>(head[i]) != kSignature[i])
            return false;
    }
    return true;
}

// Returns its argument so that the check can run in the constructor's initializer list, before the
// zip reader opens the file and refuses it with its general error.
const std::filesystem::path &zipArchive(const std::filesystem::path &file) {
    if (isCompoundFile(file))
        throw WorkbookError(WorkbookError::Kind::compoundFile,
                            "The file is an Excel 97-2003 workbook (.xls) or a workbook protected by a "
                            "password. Open it in your spreadsheet program and save it as an Excel "
                            "workbook (.xlsx) without a password, then import that file.");
    return file;
}

pugi::xml_document parse(const std::string &xml) {
    pugi::xml_document document;
    // load_buffer copies the bytes, so callers may pass a temporary string.
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        unreadable();
    return document;
}

// Accepts a string only when the whole of it is digits: "12" gives 12, while "", "-1", "12a" and a
// number too large for size_t give none.
std::optional<std::size_t> decimal(std::string_view digits) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// "BC12" -> column index 54. Stops at the first letter past the last
// column, so that a long run of letters cannot wrap around into range.
std::size_t columnOf(std::string_view reference) {
    std::size_t column = 0;
    std::size_t at = 0;
    for (; at < reference.size() && reference[at] >= 'A' && reference[at] <= 'Z'; ++at) {
        // Letters count from 1, as this numbering has no zero digit: B is 2, then C makes 2 * 26 +
        // 3 = 55, and the return takes one off. XFD comes to 16384, which the limit just allows.
        // The row digits after the letters are not looked at.
        column = column * 26 + static_cast<std::size_t>(reference[at] - 'A' + 1);
        if (column > XlsxSheetReader::kMaxColumns)
            unreadable();
    }
    if (column == 0)
        unreadable();
    return column - 1;
}

void appendBounded(std::string &text, std::string_view piece) {
    // Checked before the append, so the text does not grow past the limit. A full cell of 32,767
    // characters at 7 bytes is 229,369 bytes, well below 1,048,576.
    if (text.size() + piece.size() > kMaxCellBytes)
        throw WorkbookError::tooLarge();
    text.append(piece);
}

// The text of a shared or inline string: its <t> runs joined, phonetic
// runs (<rPh>) left out.
class StringRuns {
public:
    void start(std::string_view name) {
        if (name == "rPh")
            ++m_phonetic;
        else if (name == "t" && m_phonetic == 0)
            m_inText = true;
    }
    void end(std::string_view name) {
        if (name == "rPh" && m_phonetic > 0)
            --m_phonetic;
        else if (name == "t")
            m_inText = false;
    }
    void characters(std::string_view text) {
        if (m_inText)
            appendBounded(m_text, text);
    }
    // Hands over the joined text and resets the state for the next string. Escapes are decoded
    // here rather than in characters(), because a piece of text may end in the middle of one.
    std::string take() {
        m_phonetic = 0;
        m_inText = false;
        return XlsxEscapes::decoded(std::exchange(m_text, {}));
    }

private:
    std::string m_text;
    // A depth, not a flag: <t> is ignored until the outermost open <rPh> has ended.
    int m_phonetic = 0;
    bool m_inText = false;
};

// The shared strings, which stay in memory while the sheet is read: their
// bytes, with what each string costs beside its text, are bounded.
class SharedStringsParser : public XmlStreamParser {
public:
    SharedStringsParser(std::vector<std::string> &strings, std::uint64_t maxBytes)
        : m_strings(strings)
        , m_maxBytes(maxBytes) {}

protected:
    void startElement(std::string_view name, const Attributes &) override {
        if (name == "si")
            m_inItem = true;
        else if (m_inItem)
            m_runs.start(name);
    }
    void endElement(std::string_view name) override {
        if (name == "si") {
            // Pushed even when empty, because cells name a shared string by its position and a gap
            // would shift those after it.
            m_strings.push_back(m_runs.take());
            // Counting the string object as well keeps a long list of empty strings from growing
            // for free.
            m_bytes += m_strings.back().size() + sizeof(std::string);
            if (m_bytes > m_maxBytes)
                throw WorkbookError::tooLarge();
            m_inItem = false;
        } else if (m_inItem) {
            m_runs.end(name);
        }
    }
    void characters(std::string_view text) override {
        if (m_inItem)
            m_runs.characters(text);
    }

private:
    std::vector<std::string> &m_strings;
    std::uint64_t m_maxBytes;
    std::uint64_t m_bytes = 0;
    StringRuns m_runs;
    bool m_inItem = false;
};

// The rows of a sheet's XML, each given to the handler when it ends.
class SheetRowsParser : public XmlStreamParser {
public:
    SheetRowsParser(const std::vector<std::string> &shared, const XlsxSheetReader::RowHandler &onRow)
        : m_shared(shared)
        , m_onRow(onRow) {}

protected:
    void startElement(std::string_view name, const Attributes &attributes) override {
        // Elements before <sheetData> are passed over, so a "row" or "c" there would not be taken
        // for sheet content.
        if (!m_inData) {
            m_inData = name == "sheetData";
            return;
        }
        if (m_inCell) {
            startInCell(name);
        } else if (name == "row") {
            startRow(attributes);
        } else if (name == "c" && m_inRow) {
            startCell(attributes);
        }
    }

    void endElement(std::string_view name) override {
        if (!m_inData)
            return;
        if (m_inCell) {
            if (name == "c")
                endCell();
            else if (name == "v")
                m_inValue = false;
            else if (name == "is")
                m_inInline = false;
            else if (m_inInline)
                m_runs.end(name);
        } else if (name == "row" && m_inRow) {
            m_inRow = false;
            // The handler gets a reference to m_row, which the next row overwrites; it must copy
            // what it wants to keep.
            m_onRow(m_row);
        } else if (name == "sheetData") {
            m_inData = false;
        }
    }

    // Text goes to the cell's value or its inline string. A formula's own text and the blanks
    // between elements match neither flag and are dropped.
    void characters(std::string_view text) override {
        if (m_inValue)
            appendBounded(m_value, text);
        else if (m_inInline)
            m_runs.characters(text);
    }

private:
    void startRow(const Attributes &attributes) {
        // A row without a reference follows the one before: after row 4 it is 5, and after a row
        // given as 9 it is 10. Starting from m_lastRow = 0, the first is 1, and a given 0 fails
        // the order check below.
        std::size_t number = m_lastRow + 1;
        if (const auto reference = attribute(attributes, "r")) {
            const auto given = decimal(*reference);
            if (!given)
                unreadable();
            number = *given;
        }
        // Rows come in order; a row twice or out of place is no sheet a
        // program writes.
        if (number <= m_lastRow || number > XlsxSheetReader::kMaxRowNumber)
            unreadable();
        m_lastRow = number;
        m_row.number = number;
        m_row.cells.clear();
        m_inRow = true;
        m_nextColumn = 0;
    }

    void startCell(const Attributes &attributes) {
        // A cell without a reference stands right after the previous one, even if that was blank
        // and not kept: after C it is column 3, which is D.
        std::size_t column = m_nextColumn;
        if (const auto reference = attribute(attributes, "r"))
            column = columnOf(*reference);
        // Columns must rise, since Row::find stops at the first one past its target. The
        // comparison is with the last cell kept. The upper limit matters for a cell without a
        // reference after XFD, as columnOf bounds the others.
        if (column >= XlsxSheetReader::kMaxColumns ||
            (!m_row.cells.empty() && column <= m_row.cells.back().column))
            unreadable();
        m_nextColumn = column + 1;
        m_column = column;
        // Copied, because the attribute's view points into the parser's buffers and is needed
        // again in endCell.
        m_type = std::string(attribute(attributes, "t").value_or(""));
        m_value.clear();
        m_hasFormula = false;
        m_inCell = true;
    }

    void startInCell(std::string_view name) {
        if (name == "v")
            m_inValue = true;
        else if (name == "f")
            m_hasFormula = true;
        else if (name == "is")
            m_inInline = true;
        else if (m_inInline)
            m_runs.start(name);
    }

    // Works out the cell's text from its type once all its children are read, then adds the cell
    // to the row unless it is blank.
    void endCell() {
        m_inCell = false;
        m_inValue = false;
        m_inInline = false;
        XlsxSheetReader::Cell cell;
        cell.column = m_column;
        // Taken whatever the type, so that no run outlives its cell.
        std::string inlineText = m_runs.take();
        if (m_type == "s") {
            const auto index = decimal(m_value);
            // An index equal to the count is already out of range: with 3 strings, 0 to 2 are
            // valid.
            if (!index || *index >= m_shared.size())
                unreadable();
            // Already decoded when the shared strings were read, so it must not be decoded a
            // second time.
            cell.text = m_shared[*index];
        } else if (m_type == "inlineStr") {
            cell.text = std::move(inlineText);
        } else if (m_type == "str") {
            cell.text = XlsxEscapes::decoded(std::move(m_value));
        } else {
            // Numbers, booleans and errors keep the text of <v> as written.
            cell.text = std::move(m_value);
            // A formula's text result is typed "str" even when empty; an
            // empty number is a result that was never worked out.
            cell.uncalculated = m_hasFormula && cell.text.empty();
        }
        // An uncalculated cell is kept although its text is empty, so that callers can tell it
        // from a blank one.
        if (!cell.text.empty() || cell.uncalculated)
            m_row.cells.push_back(std::move(cell));
    }

    // This and the handler are references: both must outlive the parser.
    const std::vector<std::string> &m_shared;
    const XlsxSheetReader::RowHandler &m_onRow;
    XlsxSheetReader::Row m_row;
    StringRuns m_runs;
    std::string m_value;
    std::string m_type;
    std::size_t m_lastRow = 0;
    std::size_t m_nextColumn = 0;
    std::size_t m_column = 0;
    // These flags nest: a row counts only inside the sheet data, a cell only inside a row, and a
    // value or inline string only inside a cell.
    bool m_inData = false;
    bool m_inRow = false;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInline = false;
    bool m_hasFormula = false;
};

} // namespace

const XlsxSheetReader::Cell *XlsxSheetReader::Row::find(std::size_t column) const {
    for (const Cell &cell : cells) {
        if (cell.column == column)
            return &cell;
        // Cells are in rising column order, so nothing further on can match.
        if (cell.column > column)
            break;
    }
    return nullptr;
}

XlsxSheetReader::XlsxSheetReader(const std::filesystem::path &file, ZipEntryReader::Limits limits)
    : m_zip(zipArchive(file), limits)
    , m_maxSharedStringBytes(limits.maxSharedStringBytes) {
    if (!m_zip.contains("xl/workbook.xml"))
        throw WorkbookError::notWorkbook();
    // The sheet's path is not checked here; if the archive lacks that entry, readRows throws.
    findFirstSheet();
    readSharedStrings();
}

std::string XlsxSheetReader::columnLetters(std::size_t column) {
    std::string letters;
    // The reverse of columnOf, last letter first. For 27, rest is 28: 27 % 26 = 1 gives B, rest
    // becomes 27 / 26 = 1, which gives A, then 0 ends the loop with "AB". Taking one off before
    // each division makes 25 "Z" and 26 "AA".
    for (std::size_t rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters;
}

void XlsxSheetReader::findFirstSheet() {
    const pugi::xml_document workbook = parse(m_zip.read("xl/workbook.xml"));
    // pugixml returns a null node for a missing child, and a child of a null node is null too, so
    // one check covers the whole chain.
    const auto sheet = workbook.child("workbook").child("sheets").child("sheet");
    if (!sheet)
        unreadable();
    m_sheetName = sheet.attribute("name").value();
    // Stays in force when the relationships part is absent or holds no match for the sheet's id.
    m_sheetPath = "xl/worksheets/sheet1.xml";
    const std::string relation = sheet.attribute("r:id").value();
    if (!m_zip.contains("xl/_rels/workbook.xml.rels"))
        return;
    const pugi::xml_document rels = parse(m_zip.read("xl/_rels/workbook.xml.rels"));
    for (const auto &rel : rels.child("Relationships").children("Relationship")) {
        if (relation != rel.attribute("Id").value())
            continue;
        const std::string target = rel.attribute("Target").value();
        // Targets are relative to xl/ unless they start with a slash: "worksheets/sheet2.xml"
        // becomes "xl/worksheets/sheet2.xml", and "/xl/worksheets/sheet2.xml" just loses its
        // slash, as entry names have none.
        m_sheetPath = !target.empty() && target.front() == '/' ? target.substr(1) : "xl/" + target;
        return;
    }
}

void XlsxSheetReader::readSharedStrings() {
    // A workbook may do without this part. m_shared then stays empty, and a cell that refers to a
    // shared string is refused.
    if (!m_zip.contains("xl/sharedStrings.xml"))
        return;
    SharedStringsParser parser(m_shared, m_maxSharedStringBytes);
    m_zip.stream("xl/sharedStrings.xml",
                 [&parser](const char *data, std::size_t size) { parser.feed(data, size); });
    parser.finish();
}

// Each call starts a new parser and inflates the sheet again, which counts again towards the zip
// reader's total. Rows reach the handler before the rest of the sheet is checked, so a caller must
// be ready to discard them if this throws.
void XlsxSheetReader::readRows(const RowHandler &onRow) {
    SheetRowsParser parser(m_shared, onRow);
    m_zip.stream(m_sheetPath, [&parser](const char *data, std::size_t size) { parser.feed(data, size); });
    // Catches a sheet whose XML stops early, which feeding alone cannot notice.
    parser.finish();
}
