// The import preview of a price list: the sheet's rows read the way the
// import applies them, the comparison with the list's fresh export, the
// dialog's counts and buttons for a table of workbooks against a loopback
// server (nothing is uploaded on "Cancel"; "Import" leaves the picked file's
// bytes as they were), and the controller going away while its export runs.
#include "../account/PageLook.h"
#include "../data_exchange/DataExchangeTestSupport.h"
#include "../server/WorkbookArchive.h"
#include "HttpSettled.h"

#include "core/async/Detached.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/controllers/price_list_import/ImportPreviewController.h"
#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/price_list_import/ImportPreviewDialog.h"
#include "ui/views/price_list_import/ImportPreviewModel.h"
#include "workbook/PriceListComparison.h"
#include "workbook/WorkbookError.h"
#include "workbooks/XlsxSheetWriter.h"

#include <QFile>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dataexchange;
using Cell = XlsxSheetWriter::Cell;
using Rows = std::vector<std::vector<Cell>>;

namespace {

// The same id is the default in priceRow and readSheet. They must agree, since a row that names
// another list is read as a problem.
const QString kListId = QStringLiteral("pl1");

// A row of the list's sheet, in the export's column order.
std::vector<Cell> priceRow(const std::string &test, Cell price, double active = 1,
                           const std::string &list = "pl1") {
    // The cells follow the sheet's columns, so the list id goes second although it is the last
    // parameter. The price is a Cell rather than a number so that a test can put text in column D.
    return {test, list, "Test " + test, std::move(price), 2.0, 0.1, 5.0, std::string("fasting"), active};
}

// The list as the server holds it: three tests.
Rows currentRows() {
    // The heading takes sheet row 1, so the entry at index i lands in row i + 2: t2, at index 1,
    // is reported as row 3.
    return {priceRow("t1", 10.0), priceRow("t2", 20.0), priceRow("t3", 30.0)};
}

// Each row needs as many cells as there are columns. A test that drops a column has to drop the
// matching cell from each row too.
void writeSheet(const QString &path, const Rows &rows,
                const std::vector<std::string> &columns = PriceListSheet::kColumns) {
    XlsxSheetWriter sheet(path.toStdString(), "PriceList", columns);
    for (const auto &row : rows)
        sheet.addRow(row);
    sheet.close();
}

// The list's sheet as openpyxl writes it after an edit: inline strings,
// cells and rows placed by their references, the empty rows 3 and 5 left
// out, a negative price in row 4 and a formula saved without its result in
// row 6.
workbookarchive::Entries programsSheet() {
    // The text sits inside the cell itself, so the sheet needs no shared string table.
    const auto text = [](const std::string &cell, const std::string &value) {
        return "<c r=\"" + cell + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    const auto number = [](const std::string &cell, const std::string &value) {
        return "<c r=\"" + cell + "\" t=\"n\"><v>" + value + "</v></c>";
    };
    std::string rows = "<row r=\"1\">";
    // One letter for each of the nine columns. The loop below indexes this string by column, so a
    // tenth column would need a tenth letter.
    const char *letters = "ABCDEFGHI";
    for (std::size_t i = 0; i < PriceListSheet::kColumns.size(); ++i)
        rows += text(std::string(1, letters[i]) + "1", PriceListSheet::kColumns[i]);
    rows += "</row>";
    // The price arrives as a finished cell, which lets the callers pass a number or a formula. Its
    // reference must name the same row as the first argument, such as D4 for row 4.
    const auto row = [&](int at, const std::string &test, const std::string &price) {
        const std::string n = std::to_string(at);
        return "<row r=\"" + n + "\">" + text("A" + n, test) + text("B" + n, "pl1") +
               text("C" + n, "Test " + test) + price + number("E" + n, "2") + number("F" + n, "0.1") +
               number("G" + n, "5") + text("H" + n, "fasting") + number("I" + n, "1") + "</row>";
    };
    rows += row(2, "t1", number("D2", "10"));
    rows += row(4, "t2", number("D4", "-5"));
    // D2*3 would give 30, the very price the list holds for t3. The row is still expected to be a
    // problem, because a formula is not calculated on reading.
    rows += row(6, "t3", "<c r=\"D6\"><f>D2*3</f><v></v></c>");
    return workbookarchive::withRows(rows);
}

// A file that cannot be opened gives an empty array, not an error.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The second argument is the list the rows should belong to; a row with another list_id becomes a
// problem.
PriceListSheet::Sheet readSheet(const QString &path, const std::string &listId = "pl1") {
    return PriceListSheet::read(path.toStdString(), listId);
}

// The export answer: the workbook's bytes as the server sends them.
Reply workbookReply(const QByteArray &bytes, int delayMs = 0) {
    // The JSON reply serves only as a start: its content type is replaced, so the client sees a
    // workbook.
    Reply reply = Reply::json(bytes);
    reply.contentType = ExcelHelper::kMediaType;
    reply.delayMs = delayMs;
    return reply;
}

// The loopback server: the list's export (with a delay when asked) and an
// import that accepts anything.
struct Fixture : ServerFixture {
    // The handler captures by value because it runs long after the constructor's parameters are
    // gone. The delay applies only to a 200 export; any other status answers at once with a JSON
    // message.
    explicit Fixture(QByteArray exportBytes, int exportDelayMs = 0, int exportStatus = 200)
        : ServerFixture([=](const ScriptedHttpServer::Request &request) {
            if (request.path() == "/excel/export")
                return exportStatus == 200
                           ? workbookReply(exportBytes, exportDelayMs)
                           : Reply::json(R"({"message":"The list is locked."})", exportStatus);
            return Reply::json(R"({"code":200,"message":"Imported Successfully"})");
        }) {
        // The module comes from the base class, which is constructed first, so it is ready when
        // the helper is built in this body.
        helper = std::make_shared<MobileExcelHelper>(module, std::make_shared<FakeFileDialogs>());
    }

    // The server records exports and imports in one list, so the tests count by exact path to tell
    // them apart.
    int requestsTo(const QByteArray &path) const {
        int count = 0;
        for (const auto &request : server->requests())
            count += request.path() == path ? 1 : 0;
        return count;
    }

    std::shared_ptr<MobileExcelHelper> helper;
};

// The coroutine takes both pointers by value, so the dialog and the answer stay alive while it is
// suspended, even if the test returns early. An empty optional means the dialog is still open;
// otherwise it holds true for Import and false for Cancel.
QCoro::Task<void> storeAnswer(std::shared_ptr<MyModalDialog> dialog,
                              std::shared_ptr<std::optional<bool>> answer) {
    *answer = co_await MyModalDialog::showAndWait(dialog);
}

// Stands in for the dialog's caller, which sends the file after the answer. The arguments are
// taken by value so that they survive the suspension.
QCoro::Task<NoParams> upload(std::shared_ptr<MobileExcelHelper> helper, QString path) {
    co_return co_await helper->importExcelFile(path, ExcelFileType::PriceList, kListId);
}

// A missing label gives "(none)", so the test fails with a readable difference instead of
// dereferencing a null pointer.
QString countShown(const ImportPreviewView &view, const char *name) {
    const auto *text = view.findChild<MyText *>(QString::fromLatin1(name));
    return text ? text->text() : QStringLiteral("(none)");
}

QString cellOf(const QTableView *table, int row, int column) {
    return table ? table->model()->index(row, column).data().toString() : QStringLiteral("(no table)");
}

} // namespace

// The tests cover three layers that build on each other: PriceListSheet::read turns a file into
// rows and problems, PriceListComparison sets two such sheets against each other, and the dialog
// shows the outcome. The dialog tests write two workbooks, serve one as the list's export through
// Fixture, and pass the other as the picked file. They then wait for the controller's state to
// change before they look at labels, tables or requests, since loading is asynchronous.
class TestImportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readingFollowsTheImportRules_data();
    void readingFollowsTheImportRules();
    void comparisonAppliesRowsLikeTheImport();
    void previewOfWorkbooks_data();
    void previewOfWorkbooks();
    void exportFailureOffersRetryAndImport();
    void anUnreadableExportIsAnExportFailure();
    void everyControlIsNamed();
    void closedWhileRequestRuns();
    void snapshots_data();
    void snapshots();

private:
    // Shared by all tests of the class and removed with it. The test functions use different file
    // names, while the rows of one data table may overwrite each other's files.
    QTemporaryDir m_dir;
};

void TestImportPreview::initTestCase() {
    QVERIFY(m_dir.isValid());
    pagelook::apply(pagelook::looks[0]);
    // The expected counts and messages below are English texts. If the translations do not
    // resolve, this stops the run before any test starts.
    QCOMPARE(Translator::translate(QStringLiteral("import_preview_added")), QStringLiteral("Added: %1"));
}

// One row of a sheet, read as the import reads it: the problem it has (the
// first broken cell's column and reason), or none.
void TestImportPreview::readingFollowsTheImportRules_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QString>("problemColumn");
    QTest::addColumn<int>("reason");
    using Reason = PriceListSheet::Problem::Reason;
    // Marks a row without a problem. The reason column is an int so that it can hold this value
    // beside the enum's; the test does not compare it in that case.
    const auto none = -1;
    // A number with a decimal comma, stored as text, is not converted.
    QTest::newRow("price as text") << "price" << QVariant("12,5") << "price" << int(Reason::notANumber);
    QTest::newRow("negative price") << "price" << QVariant(-1.0) << "price" << int(Reason::negative);
    QTest::newRow("price 0") << "price" << QVariant(0.0) << "" << none;
    QTest::newRow("3.5 days") << "duration" << QVariant(3.5) << "duration" << int(Reason::notWholeDays);
    // The longest duration is 3650 days: 3651 is refused with the same reason as a fraction of a
    // day, and 3650 passes.
    QTest::newRow("3651 days") << "duration" << QVariant(3651.0) << "duration" << int(Reason::notWholeDays);
    QTest::newRow("3650 days") << "duration" << QVariant(3650.0) << "" << none;
    // A commission is a fraction of at most 1, with 1 itself allowed, so 1.5 is refused.
    QTest::newRow("commission 1.5") << "commission_fies" << QVariant(1.5) << "commission_fies"
                                    << int(Reason::notAFraction);
    QTest::newRow("commission 1") << "commission_fies" << QVariant(1.0) << "" << none;
    QTest::newRow("negative fixed fee")
        << "fixed_fies" << QVariant(-0.5) << "fixed_fies" << int(Reason::negative);
    QTest::newRow("active 2") << "active" << QVariant(2.0) << "active" << int(Reason::notAFlag);
    // Text fails as a number before its value can be judged as a flag, so "yes" and 2.0 get
    // different reasons.
    QTest::newRow("active yes") << "active" << QVariant("yes") << "active" << int(Reason::notANumber);
    QTest::newRow("blank test id") << "test_id" << QVariant("") << "test_id" << int(Reason::missingTestId);
    QTest::newRow("other list") << "list_id" << QVariant("pl9") << "list_id" << int(Reason::otherList);
    QTest::newRow("long instructions")
        << "instructions" << QVariant(QString(2001, u'x')) << "instructions" << int(Reason::tooLong);
    QTest::newRow("2000 characters") << "instructions" << QVariant(QString(2000, u'x')) << "" << none;
}

void TestImportPreview::readingFollowsTheImportRules() {
    QFETCH(QString, column);
    QFETCH(QVariant, cell);
    QFETCH(QString, problemColumn);
    QFETCH(int, reason);
    auto row = priceRow("t1", 10.0);
    const auto &columns = PriceListSheet::kColumns;
    // The data must name a column from kColumns; for another name the index would point past the
    // end of the row.
    const auto at = std::find(columns.begin(), columns.end(), column.toStdString()) - columns.begin();
    // Only a double is written as a number. The table therefore says 3651.0 and not 3651, because
    // an int would end up in the sheet as text.
    row[at] =
        cell.typeId() == QMetaType::Double ? Cell(cell.toDouble()) : Cell(cell.toString().toStdString());
    const QString path = m_dir.filePath(QStringLiteral("rule.xlsx"));
    // A readable row comes before the tested one, so the counts also show that a broken row does
    // not stop the others from being read.
    writeSheet(path, {priceRow("t0", 1.0), row});
    const auto sheet = readSheet(path);
    if (problemColumn.isEmpty()) {
        QVERIFY(sheet.problems.empty());
        QCOMPARE(sheet.rows.size(), size_t(2));
        return;
    }
    // The broken row is reported once and left out of the rows, so only t0 remains.
    QCOMPARE(sheet.problems.size(), size_t(1));
    QCOMPARE(sheet.rows.size(), size_t(1));
    const auto &problem = sheet.problems.front();
    QCOMPARE(problem.rowNumber, size_t(3)); // the heading is row 1
    QCOMPARE(QString::fromStdString(problem.column), problemColumn);
    QCOMPARE(int(problem.reason), reason);
}

// Rows are applied in order over the stored values: blank cells keep them,
// a new test starts from the defaults, a later row of a test wins, and an
// old price of 0 has no percentage.
void TestImportPreview::comparisonAppliesRowsLikeTheImport() {
    const QString current = m_dir.filePath(QStringLiteral("current.xlsx"));
    // The stored values set up two special cases: t2 has the price 0, from which no percentage can
    // be taken, and t3 starts switched off.
    writeSheet(current, {priceRow("t1", 10.0), priceRow("t2", 0.0), priceRow("t3", 30.0, 0)});
    const QString edited = m_dir.filePath(QStringLiteral("edited.xlsx"));
    Rows rows;
    rows.push_back({std::string("t1"), std::string("pl1"), std::string("x"), std::string(""), std::string(""),
                    std::string(""), std::string(""), std::string("fasting"), 1.0}); // blanks keep
    rows.push_back(priceRow("t2", 8.0));
    rows.push_back({std::string("t9"), std::string("pl1"), std::string("New one"), 4.0, std::string(""),
                    std::string(""), std::string(""), std::string(""), std::string("")}); // defaults
    rows.push_back(priceRow("t3", 30.0, 1));                                              // shown again
    rows.push_back(priceRow("t1", 12.0)); // a later row of t1 wins
    writeSheet(edited, rows);

    // The edited sheet holds t1 in row 2, t2 in row 3, t9 in row 4, t3 in row 5 and t1 again in
    // row 6. Row 2 keeps the stored price of 10 because its cell is blank, and row 6 then sets 12.
    const auto result = PriceListComparison::compare(readSheet(current), readSheet(edited));
    QCOMPARE(result.added.size(), size_t(1));
    const auto &added = result.added.front();
    QCOMPARE(added.name, std::string("New one"));
    // Only the price 4 comes from the sheet; the blank cells of a new test take the defaults.
    QCOMPARE(added.after, (PriceListSheet::Values{4, 1, 1, 0, "", 1}));
    // A new test has no old price, so there is no percentage either.
    QVERIFY(!added.pricePercent());

    QCOMPARE(result.changed.size(), size_t(3));
    QCOMPARE(result.changed[0].testId, std::string("t1"));
    // The two rows of t1 give one change. It carries the number of the last row applied, yet it
    // stands first in the list.
    QCOMPARE(result.changed[0].rowNumber, size_t(6));
    QCOMPARE(result.changed[0].after.price, 12.0);
    QCOMPARE(result.changed[0].after.duration, 2.0);
    // From 10 to 12 is 2 / 10, or 20 percent. The base is the stored price.
    QCOMPARE(*result.changed[0].pricePercent(), 20.0);
    QCOMPARE(result.changed[1].testId, std::string("t2"));
    QVERIFY(!result.changed[1].pricePercent());
    QCOMPARE(result.changed[2].testId, std::string("t3"));
    QCOMPARE(result.changed[2].after.active, 1);
    // Going from 0 to 1, t3 counts as an ordinary change; only the other direction is a
    // switch-off.
    QVERIFY(result.switchedOff.empty());
    QCOMPARE(result.unchanged, size_t(0));

    // Without an instructions column the stored ones stay; with a blank
    // cell they are cleared, as the import does.
    std::vector<std::string> noInstructions = PriceListSheet::kColumns;
    // Index 7 is the instructions column. The row written below has eight cells to match.
    noInstructions.erase(noInstructions.begin() + 7);
    writeSheet(edited, {{std::string("t1"), std::string("pl1"), std::string("x"), 10.0, 2.0, 0.1, 5.0, 1.0}},
               noInstructions);
    auto same = PriceListComparison::compare(readSheet(current), readSheet(edited));
    // The sheet says "x" where the list says "Test t1", and the row still counts as unchanged: the
    // name is not part of the comparison.
    QCOMPARE(same.unchanged, size_t(1));
    // t2 and t3 have no row in this sheet.
    QCOMPARE(same.notInSheet.size(), size_t(2));
    // A blank cell means different things by column: a blank number keeps the stored value, while
    // blank instructions replace "fasting" with nothing.
    writeSheet(edited, {{std::string("t1"), std::string("pl1"), std::string("x"), 10.0, 2.0, 0.1, 5.0,
                         std::string(""), 1.0}});
    same = PriceListComparison::compare(readSheet(current), readSheet(edited));
    QCOMPARE(same.changed.size(), size_t(1));
    QCOMPARE(same.changed.front().after.instructions, std::string());
}

void TestImportPreview::previewOfWorkbooks_data() {
    // The workbook value has two jobs: it selects how previewOfWorkbooks builds the file, and it
    // becomes the file's name.
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QStringList>(
        "counts"); // added, changed, switched off, not in sheet, unchanged, problems
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("importable");
    QTest::addColumn<bool>("pressImport");
    // Builds the six labels in the order in which the test collects them. A row with an empty list
    // instead stands for a workbook that is refused as a whole, where no counts are shown.
    const auto counts = [](int a, int c, int s, int n, int u, int p) {
        return QStringList{QStringLiteral("Added: %1").arg(a),
                           QStringLiteral("Changed: %1").arg(c),
                           QStringLiteral("Switched off: %1").arg(s),
                           QStringLiteral("Not in the workbook (kept): %1").arg(n),
                           QStringLiteral("Unchanged: %1").arg(u),
                           QStringLiteral("Rows that cannot be read: %1").arg(p)};
    };
    QTest::newRow("unchanged") << "unchanged" << counts(0, 0, 0, 0, 3, 0)
                               << "The workbook changes nothing in this list." << true << false;
    QTest::newRow("one price changed") << "price changed" << counts(0, 1, 0, 0, 2, 0) << "" << true << true;
    QTest::newRow("one test added") << "added" << counts(1, 0, 0, 0, 3, 0) << "" << true << true;
    // A test left out of the workbook is kept, not deleted. It is counted, but the import would
    // change nothing, so the message is the same as for an unchanged file.
    QTest::newRow("one test removed") << "removed" << counts(0, 0, 0, 1, 2, 0)
                                      << "The workbook changes nothing in this list." << true << false;
    QTest::newRow("one test switched off")
        << "switched off" << counts(0, 0, 1, 0, 2, 0) << "" << true << true;
    // The row of t2 counts as a problem only. It is not also listed as missing from the workbook,
    // so the counts are two unchanged and one problem.
    QTest::newRow("non-numeric price")
        << "text price" << counts(0, 0, 0, 0, 2, 1)
        << "The server refuses the whole workbook while any row cannot be read: correct these rows, save, "
           "and pick the file again."
        << false << false;
    // Only t1 in row 2 is readable and equals the stored row; rows 4 and 6 are the two problems.
    QTest::newRow("rows as another program places them")
        << "gaps" << counts(0, 0, 0, 0, 1, 2)
        << "The server refuses the whole workbook while any row cannot be read: correct these rows, save, "
           "and pick the file again."
        << false << false;
    QTest::newRow("missing column")
        << "no active column" << QStringList()
        << "The workbook's first sheet, \"PriceList\", has no column \"active\"; the import reads the first "
           "sheet only."
        << false << false;
    QTest::newRow("password-protected") << "compound file" << QStringList()
                                        << "The file is an Excel 97-2003 workbook (.xls) or a workbook "
                                           "protected by a password. Open it in your "
                                           "spreadsheet program and save it as an Excel workbook (.xlsx) "
                                           "without a password, then pick that file."
                                        << false << false;
    QTest::newRow("not a workbook") << "text file" << QStringList()
                                    << "The file is not an Excel workbook (.xlsx)." << false << false;
}

void TestImportPreview::previewOfWorkbooks() {
    QFETCH(QString, workbook);
    QFETCH(QStringList, counts);
    QFETCH(QString, message);
    QFETCH(bool, importable);
    QFETCH(bool, pressImport);

    const QString currentPath = m_dir.filePath(QStringLiteral("export.xlsx"));
    writeSheet(currentPath, currentRows());
    // Every case gets the .xlsx ending, even the two that are not such workbooks, so a refusal has
    // to come from the content.
    const QString path = m_dir.filePath(workbook + QStringLiteral(".xlsx"));
    Rows rows = currentRows();
    if (workbook == "price changed")
        rows[1] = priceRow("t2", 25.0);
    else if (workbook == "added")
        rows.push_back(priceRow("t4", 40.0));
    else if (workbook == "removed")
        rows.pop_back();
    else if (workbook == "switched off")
        rows[0] = priceRow("t1", 10.0, 0);
    else if (workbook == "text price")
        rows[1] = priceRow("t2", std::string("twenty"));
    // These two cases write raw bytes and ignore the rows prepared above.
    if (workbook == "text file" || workbook == "compound file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(workbook == "text file"
                       ? QByteArray("test_id;list_id;price\nt1;pl1;10\n")
                       : QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    } else if (workbook == "gaps") {
        QVERIFY(workbookarchive::write(path.toStdString(), programsSheet()));
    } else if (workbook == "no active column") {
        // The last column is active. The heading and each row lose their last cell together, so
        // the other columns stay aligned.
        std::vector<std::string> columns = PriceListSheet::kColumns;
        columns.pop_back();
        for (auto &row : rows)
            row.pop_back();
        writeSheet(path, rows, columns);
    } else {
        writeSheet(path, rows);
    }
    // Taken before the dialog sees the file. The uploaded bytes and the file on disk are compared
    // with this copy at the end.
    const QByteArray picked = contentOf(path);

    Fixture fixture(contentOf(currentPath));
    const auto dialog =
        ImportPreviewDialog::make(nullptr, kListId, QStringLiteral("Lab prices"), path, fixture.helper);
    auto answer = std::make_shared<std::optional<bool>>();
    // The dialog runs detached, because waiting for its answer here would leave nobody to press
    // the button.
    startDetached(storeAnswer(dialog, answer), QStringLiteral("The preview dialog"));
    ImportPreviewView *view = ImportPreviewDialog::viewOf(*dialog);
    // Waits for any state other than loading; the checks below decide whether it is the right one
    // for this case.
    QTRY_VERIFY_WITH_TIMEOUT(view->controller()->state() != ImportPreviewController::State::loading, 20000);

    // One request so far: the list's export, as the downloads manager asks for it.
    QCOMPARE(fixture.server->requests().size(), 1);
    const auto &exportRequest = fixture.server->requests().front();
    // The export is requested for refused workbooks too, as these checks run for all rows of the
    // table.
    QCOMPARE(exportRequest.path(), QByteArray("/excel/export"));
    // The list's id travels in the field productId, after the type.
    QCOMPARE(formFields(parseMultipart(exportRequest)),
             (QList<QPair<QByteArray, QByteArray>>{{"type", "PriceList"}, {"productId", "pl1"}}));

    if (counts.isEmpty()) {
        QCOMPARE(view->controller()->state(), ImportPreviewController::State::workbookRefused);
        // A refused workbook has no comparison, so the count labels must not exist at all.
        QVERIFY(!view->findChild<MyText *>(QStringLiteral("countAdded")));
    } else {
        QCOMPARE(view->controller()->state(), ImportPreviewController::State::ready);
        const QStringList shown{countShown(*view, "countAdded"),       countShown(*view, "countChanged"),
                                countShown(*view, "countSwitchedOff"), countShown(*view, "countNotInSheet"),
                                countShown(*view, "countUnchanged"),   countShown(*view, "countProblems")};
        QCOMPARE(shown, counts);
    }
    // The text sits in a different label for each state: "message" for a refused workbook, "note"
    // beside the counts. A missing label is read as an empty text, which is what the cases without
    // a message expect.
    const auto *note =
        view->findChild<MyText *>(counts.isEmpty() ? QStringLiteral("message") : QStringLiteral("note"));
    QCOMPARE(note ? note->text() : QString(), message);
    QCOMPARE(view->importButton()->isEnabled(), importable);

    // What the tables say for the cases that have rows.
    const auto *changes = view->findChild<QTableView *>(QStringLiteral("changesTable"));
    if (workbook == "price changed") {
        QCOMPARE(changes->model()->rowCount(), 1);
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::change), QStringLiteral("Changed"));
        // Index 1 in the prepared rows, plus the heading, plus counting from 1, makes sheet row 3.
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::row), QStringLiteral("3"));
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::test), QStringLiteral("Test t2"));
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::oldPrice), QStringLiteral("20"));
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::newPrice), QStringLiteral("25"));
        // From 20 to 25 is 5 / 20, shown with its sign.
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::priceChange), QStringLiteral("+25%"));
        // A value that did not change stands alone, while a changed one adds the old value, as in
        // "0 (was 1)" below.
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::duration), QStringLiteral("2"));
    } else if (workbook == "switched off") {
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::change), QStringLiteral("Switched off"));
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::active), QStringLiteral("0 (was 1)"));
    } else if (workbook == "removed") {
        // The table also lists tests that the workbook leaves out, so it can have rows although
        // the import changes nothing.
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::change),
                 QStringLiteral("Kept (not in the workbook)"));
        QCOMPARE(cellOf(changes, 0, ImportPreviewModel::test), QStringLiteral("Test t3"));
    } else if (workbook == "text price") {
        const auto *problems = view->findChild<QTableView *>(QStringLiteral("problemsTable"));
        QCOMPARE(problems->model()->rowCount(), 1);
        QCOMPARE(cellOf(problems, 0, ImportProblemsModel::row), QStringLiteral("3"));
        // The column appears with its sheet letter, D for the fourth one, so that the user can
        // find the cell.
        QCOMPARE(cellOf(problems, 0, ImportProblemsModel::column), QStringLiteral("price (D)"));
        QCOMPARE(cellOf(problems, 0, ImportProblemsModel::reason),
                 QStringLiteral("must be a number, not \"twenty\""));
    } else if (workbook == "gaps") {
        // The rows and columns as the program shows them.
        const auto *problems = view->findChild<QTableView *>(QStringLiteral("problemsTable"));
        QCOMPARE(problems->model()->rowCount(), 2);
        // The numbers are those written in the sheet, with the gaps counted. Numbering only the
        // rows present would give 3 and 4 instead of 4 and 6.
        QCOMPARE(cellOf(problems, 0, ImportProblemsModel::row), QStringLiteral("4"));
        QCOMPARE(cellOf(problems, 0, ImportProblemsModel::column), QStringLiteral("price (D)"));
        QCOMPARE(cellOf(problems, 0, ImportProblemsModel::reason), QStringLiteral("must be 0 or more"));
        QCOMPARE(cellOf(problems, 1, ImportProblemsModel::row), QStringLiteral("6"));
        QCOMPARE(cellOf(problems, 1, ImportProblemsModel::column), QStringLiteral("price (D)"));
        QCOMPARE(
            cellOf(problems, 1, ImportProblemsModel::reason),
            QStringLiteral("holds a formula without its result: open the workbook in a spreadsheet program, "
                           "save it, and pick it again"));
    }

    if (!importable) {
        // A disabled Import does nothing when clicked.
        QTest::mouseClick(view->importButton(), Qt::LeftButton);
        // The answer arrives through a coroutine, so the event loop gets a moment to deliver a
        // wrong one before the check.
        QTest::qWait(50);
        QVERIFY(!answer->has_value());
    }
    // Cases that cannot be imported end here with Cancel, which also closes the dialog and lets
    // storeAnswer finish.
    QTest::mouseClick(pressImport ? view->importButton() : view->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    // The first star follows the shared pointer, the second opens the optional, which the line
    // above has found filled.
    QCOMPARE(**answer, pressImport);
    if (pressImport) {
        // The caller sends the picked file: its bytes are the ones picked.
        const auto sent = QCoro::waitFor(toResult(upload(fixture.helper, path)));
        QVERIFY(sent.isValue());
        QCOMPARE(fixture.requestsTo("/excel/import"), 1);
        const auto parts = parseMultipart(fixture.server->requests().last());
        QCOMPARE(parts.front().name, QByteArray("file"));
        QCOMPARE(parts.front().data, picked);
    }
    // The dialog itself uploads nothing: after Import the one request comes from the upload() call
    // above, and after Cancel there is none.
    QCOMPARE(fixture.requestsTo("/excel/import"), pressImport ? 1 : 0);
    QCOMPARE(fixture.requestsTo("/excel/export"), 1);
    QCOMPARE(contentOf(path), picked);
}

// Without the list as it is now there is nothing to compare: the failure is
// shown, Retry asks again, and Import stays offered (without a preview).
void TestImportPreview::exportFailureOffersRetryAndImport() {
    const QString path = m_dir.filePath(QStringLiteral("retry.xlsx"));
    writeSheet(path, currentRows());
    // Each export is answered with status 500, so the retry fails in the same way as the first
    // attempt.
    Fixture fixture(QByteArray(), 0, 500);
    const auto dialog =
        ImportPreviewDialog::make(nullptr, kListId, QStringLiteral("Lab prices"), path, fixture.helper);
    ImportPreviewView *view = ImportPreviewDialog::viewOf(*dialog);
    // The dialog is not shown in this test; the preview loads without it being on screen.
    QTRY_COMPARE_WITH_TIMEOUT(view->controller()->state(), ImportPreviewController::State::exportFailed,
                              20000);
    QVERIFY(view->controller()->exportFailure().contains(QStringLiteral("The list is locked.")));
    QVERIFY(view->importButton()->isEnabled());
    auto *retry = view->findChild<MyButton *>(QStringLiteral("retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    // The second request has to be awaited first. The state is still exportFailed from the first
    // attempt when the button is clicked, so checking the state alone could pass before the retry
    // has begun.
    QTRY_COMPARE(fixture.requestsTo("/excel/export"), 2);
    QTRY_COMPARE_WITH_TIMEOUT(view->controller()->state(), ImportPreviewController::State::exportFailed,
                              20000);
    QCOMPARE(fixture.requestsTo("/excel/import"), 0);
}

// An export that arrives but cannot be read leaves nothing to compare
// either: the reader's words are shown as the export's failure, never as a
// refusal of the picked workbook, which stays offered for import.
void TestImportPreview::anUnreadableExportIsAnExportFailure() {
    const QString path = m_dir.filePath(QStringLiteral("unreadable-export.xlsx"));
    writeSheet(path, currentRows());
    // Status and media type are those of a good export and only the body is wrong, so the failure
    // arises on reading and not in the request.
    Fixture fixture(QByteArray("these bytes are no workbook"));
    const auto dialog =
        ImportPreviewDialog::make(nullptr, kListId, QStringLiteral("Lab prices"), path, fixture.helper);
    ImportPreviewView *view = ImportPreviewDialog::viewOf(*dialog);
    QTRY_COMPARE_WITH_TIMEOUT(view->controller()->state(), ImportPreviewController::State::exportFailed,
                              20000);
    // A picked text file gets the same sentence. Only the state and the empty refusal() tell the
    // user's file from the server's.
    QCOMPARE(view->controller()->exportFailure(),
             QStringLiteral("The file is not an Excel workbook (.xlsx)."));
    QVERIFY(!view->controller()->refusal());
    QVERIFY(view->importButton()->isEnabled());
    QCOMPARE(fixture.requestsTo("/excel/import"), 0);
}

void TestImportPreview::everyControlIsNamed() {
    const QString currentPath = m_dir.filePath(QStringLiteral("named-export.xlsx"));
    writeSheet(currentPath, currentRows());
    const QString path = m_dir.filePath(QStringLiteral("named.xlsx"));
    Rows rows = currentRows();
    // One unreadable row and one changed price fill both the problems table and the changes table,
    // so the controls of both are checked.
    rows[0] = priceRow("t1", std::string("ten"));
    rows[1] = priceRow("t2", 22.0);
    writeSheet(path, rows);
    Fixture fixture(contentOf(currentPath));
    const auto dialog =
        ImportPreviewDialog::make(nullptr, kListId, QStringLiteral("Lab prices"), path, fixture.helper);
    ImportPreviewView *view = ImportPreviewDialog::viewOf(*dialog);
    QTRY_COMPARE_WITH_TIMEOUT(view->controller()->state(), ImportPreviewController::State::ready, 20000);
    // The attribute must be set before show() to keep the window off the screen. The dialog is
    // still laid out as if it were visible.
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->resize(1100, 720);
    dialog->show();
    QCoreApplication::processEvents();
    QCOMPARE(pagelook::unnamedControls(*dialog), QStringList());
    QCOMPARE(view->importButton()->accessibleName(), QStringLiteral("Import"));
    dialog->hide();
}

// The controller goes away while the export is on its way: the answer
// arrives to nobody, nothing is compared, and the export's temporary file
// does not outlive the run.
void TestImportPreview::closedWhileRequestRuns() {
    const QString currentPath = m_dir.filePath(QStringLiteral("slow-export.xlsx"));
    writeSheet(currentPath, currentRows());
    const QString path = m_dir.filePath(QStringLiteral("slow.xlsx"));
    writeSheet(path, currentRows());
    // The delay of 400 ms holds the answer back long enough for the controller to be deleted in
    // between.
    Fixture fixture(contentOf(currentPath), 400);
    // A plain pointer, because the test itself chooses the moment of deletion.
    auto *controller = new ImportPreviewController(kListId, path, fixture.helper);
    startDetached(controller->load(), QStringLiteral("Previewing"));
    // The controller may go only after the server has the request; deleted earlier, it would not
    // leave an answer on its way.
    QTRY_COMPARE(fixture.server->requests().size(), 1);
    QCOMPARE(fixture.recorder->requests.size(), 1);
    // Copied before the deletion, since the path is needed afterwards to look for leftovers.
    const QString exportFile = fixture.recorder->requests.front().downloadPath;
    QVERIFY(!exportFile.isEmpty());
    delete controller;
    // Waits for the outstanding request to finish. Looking for the files earlier would test the
    // cleanup before it could have happened.
    QVERIFY(httpSettled());
    QCOMPARE(fixture.server->requests().size(), 1);
    QVERIFY(!QFileInfo::exists(exportFile));
    // The directory around the export must be gone as well, not just the file in it.
    QVERIFY(!QFileInfo::exists(QFileInfo(exportFile).absolutePath()));
    // Both files were written from the same rows, so equal bytes show that the picked one was left
    // alone.
    QCOMPARE(contentOf(path), contentOf(currentPath));
}

void TestImportPreview::snapshots_data() {
    QTest::addColumn<int>("look");
    for (int i = 0; i < 3; ++i)
        QTest::newRow(pagelook::looks[i].name) << i;
}

void TestImportPreview::snapshots() {
    QFETCH(int, look);
    pagelook::apply(pagelook::looks[look]);
    // Restores the first look on every way out, including a failed check that returns early, so
    // that later tests do not inherit this one.
    const auto restore = qScopeGuard([] { pagelook::apply(pagelook::looks[0]); });
    const QString currentPath = m_dir.filePath(QStringLiteral("look-export.xlsx"));
    writeSheet(currentPath, {priceRow("t1", 10.0), priceRow("t2", 20.0), priceRow("t3", 30.0),
                             priceRow("t5", 12.5), priceRow("t6", 80.0)});
    const QString path = m_dir.filePath(QStringLiteral("look.xlsx"));
    // Compared with the export, t1 rises by 20 percent, t2 is switched off, t3 has an unreadable
    // price, t4 is new, t5 falls from 12.5 to 10, which is 20 percent, and t6 stays the same. The
    // picture thus shows rises, falls and a problem together.
    writeSheet(path, {priceRow("t1", 12.0), priceRow("t2", 20.0, 0), priceRow("t3", std::string("thirty")),
                      priceRow("t4", 45.0), priceRow("t5", 10.0), priceRow("t6", 80.0)});
    Fixture fixture(contentOf(currentPath));
    const auto dialog =
        ImportPreviewDialog::make(nullptr, kListId, QStringLiteral("Lab prices"), path, fixture.helper);
    ImportPreviewView *view = ImportPreviewDialog::viewOf(*dialog);
    QTRY_COMPARE_WITH_TIMEOUT(view->controller()->state(), ImportPreviewController::State::ready, 20000);
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->resize(1100, 720);
    dialog->show();
    // Laying out one widget can post new layout requests for others, so a single pass might leave
    // the picture half arranged. Each pass delivers the pending requests and then the remaining
    // events.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The look's name is part of the picture's name, so the three rows do not overwrite each
    // other.
    QVERIFY(pagelook::save(dialog->grab().toImage(), QStringLiteral("import-preview-") +
                                                         QString::fromLatin1(pagelook::looks[look].name)));
    dialog->hide();
}

// The tests create widgets, so they need this main with a full application object and not the one
// without a GUI.
QTEST_MAIN(TestImportPreview)
#include "tst_import_preview.moc"
