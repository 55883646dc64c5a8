// The workbook reader on sheets in the shapes spreadsheet programs write
// (rows and cells placed by their references with gaps between them, shared
// and inline strings, the file format's _xHHHH_ escapes, formulas with and
// without their results) and on archives that no program writes: each of
// those is refused with a WorkbookError, without reading past a buffer,
// leaking the archive or holding the sheet in memory.
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookTable.h"
#include "workbook/XlsxSheetReader.h"
#include "workbook/XmlStreamParser.h"

#include "WorkbookArchive.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>

namespace {

using workbookarchive::Entries;
using workbookarchive::kWorkbook;
using workbookarchive::sheet;
using workbookarchive::withRows;

// 5 + 2^64 in Excel's column letters: read with wrap-around arithmetic it
// would be column E.
const std::string kWrappingColumn = "GKGWBYLWRXTLPU";

// Each row read, as "number: A=text B=text ..." (a formula without its
// result as "?").
QStringList rowsOf(const std::string &path, ZipEntryReader::Limits limits = {}) {
    QStringList rows;
    XlsxSheetReader reader(path, limits);
    reader.readRows([&rows](const XlsxSheetReader::Row &row) {
        QString line = QString::number(row.number) + QLatin1Char(':');
        for (const auto &cell : row.cells)
            line += QLatin1Char(' ') + QString::fromStdString(XlsxSheetReader::columnLetters(cell.column)) +
                    QLatin1Char('=') +
                    (cell.uncalculated ? QStringLiteral("?") : QString::fromStdString(cell.text));
        rows << line;
    });
    return rows;
}

// What a parser hears, as one line: "<name key=value>", text (the pieces
// of one run of text joined), "</name>".
class HeardXml : public XmlStreamParser {
public:
    std::string heard;

protected:
    void startElement(std::string_view name, const Attributes &attributes) override {
        heard += "<" + std::string(name);
        for (const auto &[key, value] : attributes)
            heard += " " + std::string(key) + "=" + std::string(value);
        heard += ">";
    }
    void endElement(std::string_view name) override { heard += "</" + std::string(name) + ">"; }
    void characters(std::string_view text) override { heard += text; }
};

// The document fed in pieces of `size` bytes (everything at once for 0).
std::string heardIn(const std::string &document, std::size_t size) {
    HeardXml parser;
    const std::size_t step = size == 0 ? document.size() : size;
    for (std::size_t at = 0; at < document.size(); at += step)
        parser.feed(document.data() + at, std::min(step, document.size() - at));
    parser.finish();
    return parser.heard;
}

} // namespace

Q_DECLARE_METATYPE(Entries)

class TestWorkbookReader : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    std::string write(const Entries &entries, bool deflate = false) {
        static int count = 0;
        const std::string path = m_dir.filePath(QStringLiteral("book%1.xlsx").arg(++count)).toStdString();
        return workbookarchive::write(path, entries, deflate) ? path : std::string();
    }

private slots:
    // Sheets as LibreOffice, Gnumeric, openpyxl and Excel write them, each
    // read as a person sees it in the program.
    void sheetsAsProgramsWriteThem_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("rows");
        // openpyxl: inline strings, empty rows and cells left out.
        QTest::newRow("gaps between rows and cells")
            << withRows(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>id</t></is></c>)"
                        R"(<c r="D1" t="inlineStr"><is><t>price</t></is></c></row>)"
                        R"(<row r="9"><c r="A9" t="inlineStr"><is><t>t1</t></is></c>)"
                        R"(<c r="D9" t="n"><v>-5</v></c></row>)")
            << QStringList{"1: A=id D=price", "9: A=t1 D=-5"};
        // Gnumeric and Excel: shared strings, spans, blank styled cells.
        QTest::newRow("shared strings and blank styled cells")
            << withRows(R"(<row r="2" spans="1:3"><c r="A2" t="s"><v>1</v></c><c r="B2" s="3"/>)"
                        R"(<c r="C2" t="s"><v>0</v></c></row>)",
                        R"(<si><t>Keep cold</t></si><si><r><t>t</t></r><r><rPr><b/></rPr><t>2</t></r>)"
                        R"(<rPh sb="0" eb="1"><t>phonetic</t></rPh></si>)")
            << QStringList{"2: A=t2 C=Keep cold"};
        // Rows and cells without references follow the one before.
        QTest::newRow("no references")
            << withRows(R"(<row><c><v>1</v></c><c><v>2</v></c></row><row r="5"><c r="C5"><v>3</v></c>)"
                        R"(<c><v>4</v></c></row><row><c><v>5</v></c></row>)")
            << QStringList{"1: A=1 B=2", "5: C=3 D=4", "6: A=5"};
        // The file format's escapes; a literal "_x000D_" written as
        // "_x005F_x000D_"; an emoji as a surrogate pair; half a pair and
        // what only looks like an escape stay as they are.
        QTest::newRow("escapes")
            << withRows(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_x000D_)"
                        "\n"
                        R"(b_x000B_c</t></is></c><c r="B1" t="s"><v>0</v></c>)"
                        R"(<c r="C1" t="inlineStr"><is><t>_xD83D__xDE00_ _xD83D_ _x12_ _xZZZZ_</t></is></c>)"
                        R"(<c r="D1" t="str"><f>A1</f><v>x_x0009_y</v></c></row>)",
                        R"(<si><t>_x005F_x000D_</t></si>)")
            << QStringList{QString::fromUtf8(
                   "1: A=a\r\nb\vc B=_x000D_ C=\xF0\x9F\x98\x80 _xD83D_ _x12_ _xZZZZ_ D=x\ty")};
        // Texts keep their edge blanks and line breaks.
        QTest::newRow("edge blanks")
            << withRows(R"(<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve"> Keep cold)"
                        "\n"
                        R"(</t></is></c><c r="B1"><v> 12 </v></c></row>)")
            << QStringList{"1: A= Keep cold\n B= 12 "};
        // openpyxl writes formulas without results; LibreOffice writes an
        // empty text result typed "str"; Excel a cached number.
        QTest::newRow("formulas")
            << withRows(R"(<row r="3"><c r="A3"><f>B3*2</f><v></v></c><c r="B3"><f>C3</f></c>)"
                        R"(<c r="C3" t="str"><f>""</f><v></v></c><c r="D3"><f>2*7</f><v>14</v></c></row>)")
            << QStringList{"3: A=? B=? D=14"};
        // What any XML writer may put around the cells: a byte order mark, a declaration,
        // comments, prefixed names, single quotes, a ">" in a value,
        // references and a CDATA section.
        QTest::newRow("XML as writers vary it")
            << Entries{{"xl/workbook.xml", kWorkbook},
                       {"xl/worksheets/sheet1.xml",
                        "\xEF\xBB\xBF" // a byte order mark
                        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><!-- made by hand -->)"
                        R"(<x:worksheet xmlns:x="main"><x:sheetData><x:row r='2' x:note="a>b">)"
                        R"(<x:c r='A2' t='inlineStr'><x:is><x:t>&lt;b&gt; &amp; &quot;&apos; &#65;&#x42;&#x1F600;</x:t>)"
                        R"(</x:is></x:c><x:c r="B2" t="inlineStr"><x:is><x:t><![CDATA[<i>&amp;</i>]]></x:t></x:is>)"
                        R"(</x:c><?page break?></x:row></x:sheetData></x:worksheet>)"}}
            << QStringList{QString::fromUtf8("2: A=<b> & \"' AB\xF0\x9F\x98\x80 B=<i>&amp;</i>")};
        // Cells at the last column cost nothing for the blanks before them.
        QTest::newRow("cells at the last column") << withRows([] {
            std::string rows;
            for (int row = 1; row <= 300; ++row)
                rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"XFD" + std::to_string(row) +
                        "\"><v>1</v></c></row>";
            return rows;
        }())
                                                  << [] {
                                                         QStringList rows;
                                                         for (int row = 1; row <= 300; ++row)
                                                             rows << QStringLiteral("%1: XFD=1").arg(row);
                                                         return rows;
                                                     }();
    }
    void sheetsAsProgramsWriteThem() {
        QFETCH(Entries, entries);
        QFETCH(QStringList, rows);
        const std::string path = write(entries);
        QCOMPARE(rowsOf(path), rows);
    }

    void unreadableArchivesAreRefused_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<int>("kind");
        const int unreadable = int(WorkbookError::Kind::unreadable);
        const int notWorkbook = int(WorkbookError::Kind::notWorkbook);
        const int tooLarge = int(WorkbookError::Kind::tooLarge);
        // minizip ends a name with a NUL only when the name fits its buffer.
        QTest::newRow("entry name of 600 bytes")
            << Entries{{"xl/workbook.xml", kWorkbook}, {std::string(600, 'n'), "x"}} << 1000 << notWorkbook;
        // Refused while the archive's directory is read: the archive must
        // still be closed (LeakSanitizer checks).
        QTest::newRow("more entries than allowed")
            << Entries{{"a", "1"}, {"b", "2"}, {"xl/workbook.xml", kWorkbook}} << 2 << tooLarge;
        QTest::newRow("column letters past XFD wrap around")
            << withRows("<row r=\"1\"><c r=\"" + kWrappingColumn + "1\"><v>7</v></c></row>") << 1000
            << unreadable;
        QTest::newRow("column past XFD")
            << withRows(R"(<row r="1"><c r="XFE1"><v>7</v></c></row>)") << 1000 << unreadable;
        QTest::newRow("rows out of order")
            << withRows(R"(<row r="4"><c r="A4"><v>1</v></c></row><row r="2"><c r="A2"><v>1</v></c></row>)")
            << 1000 << unreadable;
        QTest::newRow("a cell twice")
            << withRows(R"(<row r="1"><c r="B1"><v>1</v></c><c r="B1"><v>2</v></c></row>)") << 1000
            << unreadable;
        QTest::newRow("row past the last")
            << withRows(R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)") << 1000 << unreadable;
        QTest::newRow("shared string out of range")
            << withRows(R"(<row r="1"><c r="A1" t="s"><v>3</v></c></row>)", "<si><t>a</t></si>") << 1000
            << unreadable;
        // Entity expansion ("billion laughs") starts with a document type.
        QTest::newRow("document type with entities")
            << Entries{{"xl/workbook.xml", kWorkbook},
                       {"xl/worksheets/sheet1.xml",
                        R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;">]>)"
                        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is>)"
                        R"(</c></row></sheetData></worksheet>)"}}
            << 1000 << unreadable;
        QTest::newRow("end tag of another element")
            << withRows(R"(<row r="1"><c r="A1"><v>1</c></v></row>)") << 1000 << unreadable;
        QTest::newRow("unknown entity")
            << withRows(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&nbsp;</t></is></c></row>)") << 1000
            << unreadable;
        QTest::newRow("reference to NUL")
            << withRows(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&#0;</t></is></c></row>)") << 1000
            << unreadable;
        QTest::newRow("a second root")
            << Entries{{"xl/workbook.xml", kWorkbook},
                       {"xl/worksheets/sheet1.xml", "<worksheet></worksheet><worksheet></worksheet>"}}
            << 1000 << unreadable;
        QTest::newRow("comment never closed")
            << Entries{{"xl/workbook.xml", kWorkbook},
                       {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><!-- " + std::string(1000, '-')}}
            << 1000 << unreadable;
        QTest::newRow("sheet cut short")
            << Entries{{"xl/workbook.xml", kWorkbook},
                       {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"}}
            << 1000 << unreadable;
    }
    void unreadableArchivesAreRefused() {
        QFETCH(Entries, entries);
        QFETCH(int, maxEntries);
        QFETCH(int, kind);
        const std::string path = write(entries);
        ZipEntryReader::Limits limits;
        limits.maxEntries = maxEntries;
        try {
            const QStringList rows = rowsOf(path, limits);
            QFAIL(qPrintable(QStringLiteral("read %1 rows").arg(rows.size())));
        } catch (const WorkbookError &error) {
            QCOMPARE(int(error.kind()), kind);
            QVERIFY(!std::string(error.what()).empty());
        }
    }

    // The sheet is parsed as it is inflated: a sheet far larger than what
    // the reader takes into memory at once reads, while blanks packed a
    // thousand to one are refused as a zip bomb.
    void largeSheetsStreamAndBombsAreRefused() {
        std::string rows;
        for (int row = 1; row <= 20000; ++row) {
            const std::string n = std::to_string(row);
            // References, so that pieces end inside some of them.
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>test&amp;&#x41;-" + n +
                    "</t></is></c><c r=\"B" + n + "\"><v>" + n + ".5</v></c></row>";
        }
        ZipEntryReader::Limits limits;
        limits.maxWholeEntryBytes = 64 << 10;
        const std::string large = write(withRows(rows), true);
        const QStringList read = rowsOf(large, limits);
        QCOMPARE(read.size(), 20000);
        QCOMPARE(read[9999], QStringLiteral("10000: A=test&A-10000 B=10000.5"));
        QCOMPARE(read.last(), QStringLiteral("20000: A=test&A-20000 B=20000.5"));

        // The shared strings stay in memory: they are bounded.
        ZipEntryReader::Limits fewStrings;
        fewStrings.maxSharedStringBytes = 64 << 10;
        std::string strings;
        for (int i = 0; i < 2000; ++i)
            strings += "<si><t>distinct text number " + std::to_string(i) + "</t></si>";
        try {
            rowsOf(write(withRows(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", strings), true),
                   fewStrings);
            QFAIL("the shared strings were read past their limit");
        } catch (const WorkbookError &error) {
            QCOMPARE(error.kind(), WorkbookError::Kind::tooLarge);
        }
        QCOMPARE(
            rowsOf(write(withRows(R"(<row r="1"><c r="A1" t="s"><v>1999</v></c></row>)", strings), true)),
            QStringList{"1: A=distinct text number 1999"});

        const std::string bomb =
            write({{"xl/workbook.xml", kWorkbook},
                   {"xl/worksheets/sheet1.xml", "<worksheet>" + std::string(8 << 20, ' ') + "</worksheet>"}},
                  true);
        try {
            rowsOf(bomb);
            QFAIL("the bomb was read");
        } catch (const WorkbookError &error) {
            QCOMPARE(error.kind(), WorkbookError::Kind::tooLarge);
        }
    }

    // A piece of the inflated sheet may end anywhere: inside a byte order
    // mark, a tag, a quoted value holding ">", a reference, a comment, a
    // CDATA section or a processing instruction. The parser hears the same
    // document whatever the pieces.
    void theParserHearsTheSameWhateverThePieces() {
        const std::string document =
            "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- a <comment> -->"
            R"(<x:sheet a='1>2' x:b="&lt;&#x41;&#66;&quot;"><row><![CDATA[<c>&amp;]]>&amp;&#x1F600; t)"
            R"(<?pi <not> a tag?><empty/></row></x:sheet>)";
        const std::string whole = heardIn(document, 0);
        QCOMPARE(whole,
                 std::string("<sheet a=1>2 b=<AB\"><row><c>&amp;&\xF0\x9F\x98\x80 t<empty></empty></row>"
                             "</sheet>"));
        for (const std::size_t size : {1, 2, 3, 5, 8, 13}) {
            std::string heard;
            try {
                heard = heardIn(document, size);
            } catch (const WorkbookError &error) {
                heard = "refused: " + std::string(error.what());
            }
            QCOMPARE(QString::number(size) + QLatin1Char(' ') + QString::fromStdString(heard),
                     QString::number(size) + QLatin1Char(' ') + QString::fromStdString(whole));
        }
    }

    // Excel 97-2003 workbooks and password-protected ones are OLE2 compound
    // files: refused saying what they are and what to do.
    void compoundFilesAreNamed() {
        const std::string path = m_dir.filePath(QStringLiteral("protected.xlsx")).toStdString();
        {
            std::ofstream out(path, std::ios::binary);
            out << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" << std::string(4096, '\0');
        }
        try {
            XlsxSheetReader reader(path);
            QFAIL("a compound file was opened");
        } catch (const WorkbookError &error) {
            QCOMPARE(error.kind(), WorkbookError::Kind::compoundFile);
            QCOMPARE(
                QString::fromUtf8(error.what()),
                QStringLiteral("The file is an Excel 97-2003 workbook (.xls) or a workbook protected by a "
                               "password. Open it in your spreadsheet program and save it as an Excel "
                               "workbook (.xlsx) without a password, then import that file."));
        }
    }

    // The table: the first row that holds anything names the columns (a
    // missing one named with the sheet read), blank rows are skipped, and
    // a refusal names the row and column as the program shows them.
    void theTableNamesRowsAndColumnsAsShown() {
        const Entries notes{
            {"xl/workbook.xml",
             R"(<workbook xmlns:r="r"><sheets><sheet name="Notes" sheetId="2" r:id="rId2"/>)"
             R"(<sheet name="PriceList" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
            {"xl/_rels/workbook.xml.rels",
             R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId2" Target="/xl/worksheets/notes.xml"/></Relationships>)"},
            {"xl/worksheets/sheet1.xml",
             sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>id</t></is></c></row>)")},
            {"xl/worksheets/notes.xml",
             sheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Edit prices only</t></is></c></row>)")}};
        try {
            WorkbookTable::read(write(notes), {"id"}, [](const WorkbookTable::Row &) {});
            QFAIL("a sheet without the column was read");
        } catch (const WorkbookError &error) {
            QCOMPARE(error.kind(), WorkbookError::Kind::missingColumn);
            QCOMPARE(error.sheet(), std::string("Notes"));
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("The workbook's first sheet, \"Notes\", has no column \"id\"; the import "
                                    "reads the first sheet only."));
        }

        const std::string path =
            write(withRows(R"(<row r="2" s="1"/><row r="3"><c r="B3" t="inlineStr"><is><t> id </t></is></c>)"
                           R"(<c r="E3" t="inlineStr"><is><t>price</t></is></c></row>)"
                           R"(<row r="5"><c r="B5" t="inlineStr"><is><t> t1 </t></is></c>)"
                           R"(<c r="E5"><v> 4.5 </v></c></row>)"
                           R"(<row r="6"><c r="B6" t="inlineStr"><is><t>  </t></is></c></row>)"
                           R"(<row r="9"><c r="B9" t="inlineStr"><is><t>t2</t></is></c>)"
                           R"(<c r="E9"><f>A9*2</f><v></v></c></row>)"));
        QStringList seen;
        try {
            WorkbookTable::read(path, {"id", "price"}, [&seen](const WorkbookTable::Row &row) {
                seen << QStringLiteral("%1 [%2] %3")
                            .arg(row.number())
                            .arg(QString::fromStdString(row.text("id")))
                            .arg(row.number("price").value_or(-1));
            });
            QFAIL("a formula without its result was read");
        } catch (const WorkbookError &error) {
            QCOMPARE(error.kind(), WorkbookError::Kind::badRow);
            QCOMPARE(
                QString::fromUtf8(error.what()),
                QStringLiteral("Row 9, column E: \"price\" holds a formula whose result the file does not "
                               "hold; open the workbook in a spreadsheet program, save it, and import it "
                               "again. Nothing was imported."));
        }
        QCOMPARE(seen, QStringList{"5 [ t1 ] 4.5"});
    }
};

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbook_reader.moc"
