// The workbook reader on archives and sheets that no spreadsheet program
// writes: each is refused with a WorkbookError, without reading past a
// buffer, leaking the archive or allocating for cells that are not there;
// an ordinary sheet still reads.
#include "workbook/WorkbookError.h"
#include "workbook/XlsxSheetReader.h"

#include <minizip/zip.h>

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <string>

namespace {

using Entries = std::map<std::string, std::string>;

// Writes the entries, stored without compression, into an archive.
bool writeArchive(const std::string &path, const Entries &entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto &[name, content] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0,
                                         0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

const std::string kWorkbook =
    R"(<workbook><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

std::string sheet(const std::string &rows) {
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

Entries workbookWith(const std::string &rows) {
    return {{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", sheet(rows)}};
}

// 5 + 2^64 in Excel's column letters: read with wrap-around arithmetic it
// would be column E.
const std::string kWrappingColumn = "GKGWBYLWRXTLPU";

std::string farColumnRows(int count) {
    std::string rows;
    for (int row = 1; row <= count; ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"XFD" + std::to_string(row) +
                "\"><v>1</v></c></row>";
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Entries)

class TestWorkbookReader : public QObject {
    Q_OBJECT

private slots:
    void unreadableArchivesAreRefused_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<int>("maxEntries");
        // minizip ends a name with a NUL only when the name fits its buffer.
        QTest::newRow("entry name of 600 bytes")
            << Entries{{"xl/workbook.xml", kWorkbook}, {std::string(600, 'n'), "x"}} << 1000;
        // Refused while the archive's directory is read: the archive must
        // still be closed (LeakSanitizer checks).
        QTest::newRow("more entries than allowed")
            << Entries{{"a", "1"}, {"b", "2"}, {"xl/workbook.xml", kWorkbook}} << 2;
        QTest::newRow("column letters past XFD wrap around")
            << workbookWith("<row r=\"1\"><c r=\"" + kWrappingColumn + "1\"><v>7</v></c></row>") << 1000;
        QTest::newRow("column past XFD")
            << workbookWith(R"(<row r="1"><c r="XFE1"><v>7</v></c></row>)") << 1000;
        // 300 rows with one cell each at the last column stand for five
        // million cells, most of them blank.
        QTest::newRow("cells far to the right on many rows") << workbookWith(farColumnRows(300)) << 1000;
    }
    void unreadableArchivesAreRefused() {
        QFETCH(Entries, entries);
        QFETCH(int, maxEntries);
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("book.xlsx")).toStdString();
        QVERIFY(writeArchive(path, entries));
        ZipEntryReader::Limits limits;
        limits.maxEntries = maxEntries;
        try {
            const auto rows = XlsxSheetReader::read(path, limits);
            QFAIL(qPrintable(QStringLiteral("read %1 rows").arg(rows.size())));
        } catch (const WorkbookError &error) {
            QVERIFY(!std::string(error.what()).empty());
        }
    }

    void anOrdinarySheetReads() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("book.xlsx")).toStdString();
        QVERIFY(writeArchive(
            path, workbookWith(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>id</t></is></c>)"
                               R"(<c r="C1" t="inlineStr"><is><t>name</t></is></c></row>)"
                               R"(<row r="2"><c r="A2"><v>12</v></c><c r="XFD2"><v>3</v></c></row>)")));
        const auto rows = XlsxSheetReader::read(path);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0], (XlsxSheetReader::Row{"id", "", "name"}));
        QCOMPARE(rows[1].size(), size_t(16384));
        QCOMPARE(rows[1].front(), std::string("12"));
        QCOMPARE(rows[1].back(), std::string("3"));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbook_reader.moc"
