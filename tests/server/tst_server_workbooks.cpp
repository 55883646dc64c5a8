// Workbooks of txp-server, read and edited by an independent reader
// (openpyxl): exports hold the documented columns and the database's rows,
// an edited workbook imports, and a broken, oversized or zip-bomb workbook
// is refused with nothing changed.
#include "ServerFixture.h"
#include "ServerTestSupport.h"
#include "workbook/ZipEntryReader.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

using namespace servertest;

namespace {

const QStringList kMasterTestColumns{"id", "name", "lowest", "highest", "counter", "active"};
const QStringList kPriceListColumns{"test_id",         "list_id",    "name",         "price", "duration",
                                    "commission_fies", "fixed_fies", "instructions", "active"};
const QStringList kOrderColumns{"id",
                                "barcode",
                                "status",
                                "stage",
                                "created_at",
                                "direction",
                                "sender_workspace",
                                "sender_branch",
                                "received_workspace",
                                "patient_name",
                                "doctor_name",
                                "total",
                                "total_commission",
                                "total_fees",
                                "cost"};

QString tool(const QStringList &arguments, bool *ok = nullptr) {
    QProcess python;
    python.start(QStringLiteral(TXP_DEBIAN_PYTHON),
                 QStringList{QStringLiteral(TXP_SERVER_TEST_DIR "/workbook_tool.py")} + arguments);
    python.waitForFinished(120000);
    if (ok)
        *ok = python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    return QString::fromUtf8(python.readAllStandardOutput()) +
           QString::fromUtf8(python.readAllStandardError());
}

struct Sheet {
    QString name;
    QStringList header;
    QJsonArray rows; // data rows, without the header
};

Sheet readSheet(const QString &path) {
    const QJsonObject dump = QJsonDocument::fromJson(tool({QStringLiteral("dump"), path}).toUtf8()).object();
    Sheet sheet;
    sheet.name = dump.value(QStringLiteral("sheet")).toString();
    QJsonArray rows = dump.value(QStringLiteral("rows")).toArray();
    if (!rows.isEmpty()) {
        for (const auto &cell : rows.takeAt(0).toArray())
            sheet.header << cell.toString();
    }
    sheet.rows = rows;
    return sheet;
}

QString editCopy(const QString &source, const QString &target, const QJsonArray &edits) {
    bool ok = false;
    const QString output = tool({QStringLiteral("edit"), source, target,
                                 QString::fromUtf8(QJsonDocument(edits).toJson(QJsonDocument::Compact))},
                                &ok);
    return ok ? QString() : output;
}

QJsonArray edit(int row, const QString &column, const QJsonValue &value) {
    return QJsonArray{QJsonArray{row, column, value}};
}

// The sheet's XML as the export wrote it: what two exports of the same data
// must hold alike, byte for byte.
std::string sheetXml(const QString &path) {
    ZipEntryReader zip(path.toStdString());
    std::string xml;
    zip.stream("xl/worksheets/sheet1.xml",
               [&xml](const char *data, std::size_t size) { xml.append(data, size); });
    return xml;
}

// Runs SQL on the server's database beside the server; the first column of
// the first row, or the error.
QString sql(const QString &database, const std::string &statement) {
    sqlite3 *db = nullptr;
    QString result;
    if (sqlite3_open(database.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        char *error = nullptr;
        const auto first = [](void *out, int columns, char **values, char **) {
            auto *text = static_cast<QString *>(out);
            if (text->isEmpty() && columns > 0 && values[0])
                *text = QString::fromUtf8(values[0]);
            return 0;
        };
        if (sqlite3_exec(db, statement.c_str(), first, &result, &error) != SQLITE_OK) {
            result = QStringLiteral("error: ") + QString::fromUtf8(error);
            sqlite3_free(error);
        }
    }
    sqlite3_close(db);
    return result;
}

} // namespace

class TestServerWorkbooks : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ServerFixture> m_console;
    QTemporaryDir m_folder;
    QString m_workspaceId;
    QString m_listId;

    // Every test price of the list, page by page.
    QList<TestPricingDataModel> allPrices() {
        QList<TestPricingDataModel> prices;
        for (int page = 0;; ++page) {
            const auto result =
                await(m_console->priceLists->getTestsPricingDataForSpecificPriceList(page, m_listId));
            if (result.isFailure() || result.value().first.isEmpty())
                return prices;
            prices += result.value().first;
        }
    }

    QString exportPriceList(const QString &name, const QString &listId = {}) {
        m_console->dialogs->folders.enqueue(m_folder.path());
        const auto path = await(toResult(m_console->excel->exportExcelFile(
            name, ExcelFileType::PriceList, listId.isEmpty() ? m_listId : listId,
            std::make_shared<CancelToken>())));
        return path.isValue() && path.value() ? *path.value() : QString();
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
        m_console = std::make_unique<ServerFixture>(*m_server);
        QCOMPARE(m_console->signInAs(QString::fromLatin1(ServerFixture::kAdministratorPhone)), QString());
        TAKE(page, await(m_console->workspaces->getWorkspaces(0, 1)));
        m_workspaceId = *page.first.first().workSpace->id;
        TAKE(lists, await(m_console->priceLists->getPriceListForWorkspace(m_workspaceId)));
        m_listId = *lists.first().id;
    }

    void theMasterTestsExportHoldsTheCatalogue() {
        m_console->dialogs->folders.enqueue(m_folder.path());
        const auto path = await(
            toResult(m_console->excel->exportExcelFile(QStringLiteral("tests"), ExcelFileType::MasterTest,
                                                       std::nullopt, std::make_shared<CancelToken>())));
        QVERIFY2(path.isValue() && path.value(), qPrintable(failureOf(path)));
        const Sheet sheet = readSheet(*path.value());
        QCOMPARE(sheet.header, kMasterTestColumns);
        TAKE(first, await(m_console->masterTests->getTests(0)));
        QCOMPARE(sheet.rows.size(), first.second);
        for (int i = 0; i < first.first.size(); ++i) {
            const QJsonArray row = sheet.rows[i].toArray();
            const MasterTestModel &test = first.first[i];
            QCOMPARE(row[0].toString(), test.id);
            QCOMPARE(row[1].toString(), test.name);
            QCOMPARE(row[2].toDouble(), test.lowest);
            QCOMPARE(row[3].toDouble(), test.highest);
            QCOMPARE(row[4].toDouble(), test.counter);
            QCOMPARE(row[5].toDouble(), test.active);
        }
    }

    void thePriceListExportHoldsTheListsPrices() {
        const QString path = exportPriceList(QStringLiteral("prices"));
        QVERIFY(!path.isEmpty());
        const Sheet sheet = readSheet(path);
        QCOMPARE(sheet.header, kPriceListColumns);
        const QList<TestPricingDataModel> prices = allPrices();
        QCOMPARE(sheet.rows.size(), prices.size());
        for (int i = 0; i < prices.size(); ++i) {
            const QJsonArray row = sheet.rows[i].toArray();
            QCOMPARE(row[0].toString(), prices[i].id.testId);
            QCOMPARE(row[1].toString(), m_listId);
            QCOMPARE(row[2].toString(), prices[i].name);
            QCOMPARE(row[3].toDouble(), prices[i].price);
            QCOMPARE(row[4].toDouble(), double(prices[i].duration));
            QCOMPARE(row[5].toDouble(), prices[i].commissionFies);
            QCOMPARE(row[6].toDouble(), prices[i].fixedFies);
            QCOMPARE(row[7].isNull() ? QString() : row[7].toString(), prices[i].instructions);
            QCOMPARE(row[8].toDouble(), prices[i].active);
        }
    }

    void theOrdersExportHoldsTheOrdersOfTheRange() {
        const QDate start(2024, 6, 1);
        const QDate end(2024, 9, 30);
        m_console->dialogs->folders.enqueue(m_folder.path());
        const auto path = await(toResult(m_console->excel->exportOrders(
            start, end, QStringLiteral("orders"), m_workspaceId, std::make_shared<CancelToken>())));
        QVERIFY2(path.isValue() && path.value(), qPrintable(failureOf(path)));
        const Sheet sheet = readSheet(*path.value());
        QCOMPARE(sheet.header, kOrderColumns);
        QSet<QString> expected;
        for (int page = 0;; ++page) {
            TAKE(orders, await(m_console->orders->getOrders(page, m_workspaceId)));
            if (orders.isEmpty())
                break;
            for (const TarvexOrderModel &order : orders) {
                const QDate day = order.createdAt.toUTC().date();
                if (day >= start && day <= end)
                    expected.insert(order.id);
            }
        }
        QSet<QString> exported;
        for (const auto &row : sheet.rows)
            exported.insert(row.toArray()[0].toString());
        QVERIFY(!expected.isEmpty());
        QCOMPARE(exported, expected);
    }

    void anEditedPriceListImports() {
        const QString exported = exportPriceList(QStringLiteral("before-edit"));
        const QString edited = m_folder.filePath(QStringLiteral("edited.xlsx"));
        QJsonArray edits = edit(2, QStringLiteral("price"), 777.5);
        edits += edit(3, QStringLiteral("active"), 0).first();
        edits += edit(3, QStringLiteral("instructions"), QStringLiteral("Keep cold")).first();
        QCOMPARE(editCopy(exported, edited, edits), QString());
        TAKE(imported, await(m_console->priceLists->importPriceListExcelFile(edited, m_listId)));
        Q_UNUSED(imported);
        const QList<TestPricingDataModel> prices = allPrices();
        QCOMPARE(prices[0].price, 777.5);
        QCOMPARE(prices[1].active, 0.0);
        QCOMPARE(prices[1].instructions, QStringLiteral("Keep cold"));
    }

    void anEditedMasterTestsSheetImports() {
        m_console->dialogs->folders.enqueue(m_folder.path());
        const auto path = await(
            toResult(m_console->excel->exportExcelFile(QStringLiteral("catalogue"), ExcelFileType::MasterTest,
                                                       std::nullopt, std::make_shared<CancelToken>())));
        QVERIFY(path.isValue() && path.value());
        const QString edited = m_folder.filePath(QStringLiteral("catalogue-edited.xlsx"));
        QJsonArray edits = edit(2, QStringLiteral("name"), QStringLiteral("Glucose renamed by a workbook"));
        edits += edit(0, QStringLiteral("name"), QStringLiteral("Selenium added by a workbook")).first();
        QCOMPARE(editCopy(*path.value(), edited, edits), QString());
        TAKE(before, await(m_console->masterTests->getTests(0)));
        QVERIFY(await(m_console->masterTests->importPriceListExcelFile(edited)).isValue());
        TAKE(after, await(m_console->masterTests->getTests(0)));
        QCOMPARE(after.second, before.second + 1);
        QCOMPARE(after.first.first().name, QStringLiteral("Glucose renamed by a workbook"));
        TAKE(added, await(m_console->masterTests->searchForTests(QStringLiteral("selenium added"))));
        QCOMPARE(added.size(), 1);
    }

    // Texts stored through the API come back from an export imported
    // unchanged exactly as they were sent, and a second export is the first
    // one byte for byte: control characters (which the file format writes
    // as _xHHHH_ escapes), edge blanks, Arabic, emoji, markup, a text that
    // looks like an escape, and the longest text allowed.
    void anExportImportedBackChangesNothing() {
        QString controls;
        for (char16_t c = 0; c < 0x20; ++c)
            controls += QChar(c);
        QString emoji;
        for (int i = 0; i < 1000; ++i)
            emoji += QString::fromUtf8("\xF0\x9F\xA7\xAA"); // two UTF-16 units each
        const QStringList texts{
            QStringLiteral("a\r\nb ") + controls + QStringLiteral("\x7F end"), QStringLiteral(" Keep cold\n"),
            QString::fromUtf8("\xD8\xB5\xD9\x8A\xD8\xA7\xD9\x85 \xD9\xA1\xD9\xA2 "
                              "\xD8\xB3\xD8\xA7\xD8\xB9\xD8\xA9 \xF0\x9F\x98\x80\t"),
            QStringLiteral("<b>&amp; \"x\" 'y'</b> _x000D_ _x005F_x000D_ _x12_ _X000D_"), emoji};
        QList<TestPricingDataModel> prices = allPrices();
        QVERIFY(prices.size() >= texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            prices[i].instructions = texts[i];
            const auto updated = await(m_console->priceLists->updateTestPricingData(prices[i]));
            QVERIFY2(updated.isValue(), qPrintable(failureOf(updated)));
        }
        const QList<TestPricingDataModel> stored = allPrices();
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(stored[i].instructions, texts[i]);

        const QString first = exportPriceList(QStringLiteral("round-trip-1"));
        QVERIFY(!first.isEmpty());
        const auto imported = await(m_console->priceLists->importPriceListExcelFile(first, m_listId));
        QVERIFY2(imported.isValue(), qPrintable(failureOf(imported)));
        const QList<TestPricingDataModel> after = allPrices();
        QCOMPARE(after.size(), stored.size());
        for (int i = 0; i < stored.size(); ++i) {
            QCOMPARE(after[i].id, stored[i].id);
            QCOMPARE(after[i].instructions.toUtf8(), stored[i].instructions.toUtf8());
            QCOMPARE(after[i].price, stored[i].price);
            QCOMPARE(after[i].duration, stored[i].duration);
            QCOMPARE(after[i].commissionFies, stored[i].commissionFies);
            QCOMPARE(after[i].fixedFies, stored[i].fixedFies);
            QCOMPARE(after[i].active, stored[i].active);
        }
        const QString second = exportPriceList(QStringLiteral("round-trip-2"));
        QVERIFY(!second.isEmpty());
        QVERIFY(sheetXml(first) == sheetXml(second));
    }

    // 20,000 test prices with 2,000 characters of Arabic instructions each
    // (the most a row may hold): a workbook of about a megabyte whose sheet
    // unpacks to some 80 MB. The server takes back what it exports.
    void theLargestExportImportsBack() {
        const QString database = m_server->databasePath();
        const std::string list = "large-arabic-list";
        // "الصيام " (six letters and a blank) 285 times and five alefs: 2,000
        // characters.
        std::string arabic;
        for (int i = 0; i < 285; ++i)
            arabic += "\xD8\xA7\xD9\x84\xD8\xB5\xD9\x8A\xD8\xA7\xD9\x85 ";
        for (int i = 0; i < 5; ++i)
            arabic += "\xD8\xA7";
        const std::string fill =
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
            "INSERT INTO analyses(id, name, active) SELECT printf('large-%05d', i), printf('Large test "
            "%05d', i), 1 "
            "FROM n;"
            "INSERT INTO price_lists(id, workspace_id, name, main, active, service_fees, minimum_fees) "
            "VALUES('" +
            list + "', '" + m_workspaceId.toStdString() +
            "', 'Large Arabic list', 0, 1, 0.1, 0);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
            "INSERT INTO test_prices(price_list_id, analysis_id, instructions, duration, price, active, "
            "commission,"
            " fixed_fees) SELECT '" +
            list + "', printf('large-%05d', i), '" + arabic +
            "', 1 + i % 5, 50 + i % 900, 1, 0.15, 2.5 FROM n;"
            "COMMIT;";
        QCOMPARE(sql(database, fill), QString());
        const std::string summary =
            "SELECT count(*) || ' ' || sum(length(instructions)) || ' ' || sum(price) || ' ' "
            "|| sum(duration) FROM test_prices WHERE price_list_id = '" +
            list + "'";
        const QString before = sql(database, summary);
        QVERIFY2(before.startsWith(QStringLiteral("20000 40000000 ")), qPrintable(before));

        const QString exported = exportPriceList(QStringLiteral("large"), QString::fromStdString(list));
        QVERIFY(!exported.isEmpty());
        QVERIFY(QFileInfo(exported).size() < 20 << 20);
        QVERIFY(sheetXml(exported).size() > std::size_t(64) << 20);
        const auto imported =
            await(m_console->priceLists->importPriceListExcelFile(exported, QString::fromStdString(list)));
        QVERIFY2(imported.isValue(), qPrintable(failureOf(imported)));
        QCOMPARE(sql(database, summary), before);
    }

    void refusedWorkbooksChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a workbook") << "text"
                                        << "The file is not an Excel workbook (.xlsx).";
        QTest::newRow("cut short") << "truncated"
                                   << "The file is not an Excel workbook (.xlsx).";
        // Excel stores a password-protected workbook in an OLE2 compound
        // file, as it stores its 97-2003 workbooks.
        QTest::newRow("protected by a password")
            << "compound"
            << "The file is an Excel 97-2003 workbook (.xls) or a workbook protected by a password. Open it "
               "in "
               "your spreadsheet program and save it as an Excel workbook (.xlsx) without a password, then "
               "import that file.";
        QTest::newRow("zip bomb") << "bomb"
                                  << "The workbook is too large or too densely packed to be read.";
        QTest::newRow("over 20 MB") << "oversized"
                                    << "The workbook is larger than 20 MB.";
        QTest::newRow("another list's id late in the sheet")
            << "foreignList"
            << "Row 4, column B: \"list_id\" must be the id of this price list; do not edit it.";
        QTest::newRow("unknown test") << "unknownTest"
                                      << "Row 2, column A: no master test has the id \"no-such-test\"";
        QTest::newRow("text in a number column") << "badNumber"
                                                 << "Row 2, column D: \"price\" must be a number";
        QTest::newRow("no active column")
            << "noActive"
            << "The workbook's first sheet, \"PriceList\", has no column \"active\"; the import reads the "
               "first sheet only.";
        QTest::newRow("a notes sheet first")
            << "notesFirst"
            << "The workbook's first sheet, \"Notes\", has no column \"test_id\"; the import reads the first "
               "sheet only.";
        // The rules and messages of the test price form, named by row.
        QTest::newRow("half a day")
            << "halfDay"
            << "Row 3, column E: \"duration\" must be a whole number of days from 0 to "
               "3650.";
        QTest::newRow("negative price") << "negativePrice"
                                        << "Row 3, column D: \"price\" must be a number from 0.";
        QTest::newRow("commission above one")
            << "bigCommission"
            << "Row 2, column F: \"commission_fies\" must be a fraction from 0 to 1.";
        // openpyxl leaves the empty row 3 out of the file: the bad price is
        // in row 5 as the user sees it.
        QTest::newRow("an empty row above the bad one")
            << "gap"
            << "Row 5, column D: \"price\" must be a number from 0. Nothing was imported.";
        // openpyxl saves formulas without their results.
        QTest::newRow("a formula without its result")
            << "formula"
            << "Row 3, column D: \"price\" holds a formula whose result the file does not hold; open the "
               "workbook in a spreadsheet program, save it, and import it again. Nothing was imported.";
    }
    void refusedWorkbooksChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString exported = exportPriceList(QStringLiteral("refusal-") + kind);
        QVERIFY(!exported.isEmpty());
        const QString path = m_folder.filePath(kind + QStringLiteral(".xlsx"));
        QFile source(exported);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QFile target(path);
        if (kind == "text" || kind == "truncated" || kind == "oversized" || kind == "compound") {
            QVERIFY(target.open(QIODevice::WriteOnly));
            if (kind == "text")
                target.write("test_id,list_id,active\n");
            else if (kind == "compound")
                target.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(4088, '\0'));
            else if (kind == "truncated")
                target.write(bytes.left(bytes.size() / 2));
            else
                for (int i = 0; i < 21; ++i)
                    target.write(QByteArray(1 << 20, 'x'));
            target.close();
        } else if (kind == "bomb") {
            bool ok = false;
            tool({QStringLiteral("bomb"), path}, &ok);
            QVERIFY(ok);
        } else if (kind == "notesFirst") {
            bool ok = false;
            const QString output = tool({QStringLiteral("notes"), exported, path}, &ok);
            QVERIFY2(ok, qPrintable(output));
        } else {
            // Row 2 (first data row) is changed first, so that a refusal
            // further down must undo it.
            QJsonArray edits = edit(2, QStringLiteral("price"), 1.25);
            if (kind == "foreignList")
                edits += edit(4, QStringLiteral("list_id"), QStringLiteral("another-list")).first();
            else if (kind == "unknownTest")
                edits += edit(2, QStringLiteral("test_id"), QStringLiteral("no-such-test")).first();
            else if (kind == "badNumber")
                edits += edit(2, QStringLiteral("price"), QStringLiteral("cheap")).first();
            else if (kind == "noActive")
                edits += edit(1, QStringLiteral("active"), QStringLiteral("state")).first();
            else if (kind == "halfDay")
                edits += edit(3, QStringLiteral("duration"), 3.5).first();
            else if (kind == "negativePrice")
                edits += edit(3, QStringLiteral("price"), -2).first();
            else if (kind == "bigCommission")
                edits += edit(2, QStringLiteral("commission_fies"), 1.5).first();
            else if (kind == "gap") {
                edits += edit(3, QString(), QJsonValue()).first();
                edits += edit(5, QStringLiteral("price"), -5).first();
            } else if (kind == "formula")
                edits += edit(3, QStringLiteral("price"), QStringLiteral("=D2*2")).first();
            QCOMPARE(editCopy(exported, path, edits), QString());
        }
        const QList<TestPricingDataModel> before = allPrices();
        const auto result = await(m_console->priceLists->importPriceListExcelFile(path, m_listId));
        QVERIFY(result.isFailure());
        QVERIFY2(result.failure().message.startsWith(message), qPrintable(result.failure().message));
        const QList<TestPricingDataModel> after = allPrices();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].id, before[i].id);
            QCOMPARE(after[i].price, before[i].price);
            QCOMPARE(after[i].active, before[i].active);
        }
    }
};

QTEST_GUILESS_MAIN(TestServerWorkbooks)
#include "tst_server_workbooks.moc"
