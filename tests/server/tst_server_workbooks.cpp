// Workbooks of txp-server, read and edited by an independent reader
// (openpyxl): exports hold the documented columns and the database's rows,
// an edited workbook imports, and a broken, oversized or zip-bomb workbook
// is refused with nothing changed.
#include "ServerFixture.h"
#include "ServerTestSupport.h"

#include <QFile>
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

    QString exportPriceList(const QString &name) {
        m_console->dialogs->folders.enqueue(m_folder.path());
        const auto path = await(toResult(m_console->excel->exportExcelFile(
            name, ExcelFileType::PriceList, m_listId, std::make_shared<CancelToken>())));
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

    void refusedWorkbooksChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a workbook") << "text"
                                        << "The file is not an Excel workbook (.xlsx).";
        QTest::newRow("cut short") << "truncated"
                                   << "The file is not an Excel workbook (.xlsx).";
        QTest::newRow("zip bomb") << "bomb"
                                  << "The workbook is too large or too densely packed to be read.";
        QTest::newRow("over 20 MB") << "oversized"
                                    << "The workbook is larger than 20 MB.";
        QTest::newRow("another list's id late in the sheet")
            << "foreignList"
            << "Row 4: \"list_id\" must be the id of this price list; do not edit it.";
        QTest::newRow("unknown test") << "unknownTest"
                                      << "Row 2: no master test has the id \"no-such-test\"";
        QTest::newRow("text in a number column") << "badNumber"
                                                 << "Row 2: \"price\" must be a number";
        QTest::newRow("no active column") << "noActive"
                                          << "The sheet has no column \"active\".";
        // The rules and messages of the test price form, named by row.
        QTest::newRow("half a day") << "halfDay"
                                    << "Row 3: \"duration\" must be a whole number of days from 0 to 3650.";
        QTest::newRow("negative price") << "negativePrice"
                                        << "Row 3: \"price\" must be a number from 0.";
        QTest::newRow("commission above one") << "bigCommission"
                                              << "Row 2: \"commission_fies\" must be a fraction from 0 to 1.";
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
        if (kind == "text" || kind == "truncated" || kind == "oversized") {
            QVERIFY(target.open(QIODevice::WriteOnly));
            if (kind == "text")
                target.write("test_id,list_id,active\n");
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
