// One demo price list through the console's real window against txp-server,
// opened from its workspace's price list table: its fees changed and read
// back after a reload, two platform branches added with the picker and one
// of them removed, and a test price switched, each checked on the server.
// Then the list exported, edited with openpyxl (two prices changed, a test
// added) and imported through the preview, which lists exactly those changes.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "OpenPyxl.h"
#include "QueuedDialogs.h"
#include "RawClient.h"
#include "ServerProcess.h"

#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/operations/price_list_details/AddBranchesToPriceListController.h"
#include "core/controllers/operations/price_list_details/PriceListController.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/controllers/price_list_import/ImportPreviewController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/PageEntry.h"
#include "core/navigation/Routes.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/SelectableBranchGrid.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"
#include "ui/views/operations/manage_workspace/WorkspacePriceListTable.h"
#include "ui/views/operations/manage_workspace/WorkspaceTabCard.h"
#include "ui/views/operations/price_list_details/BranchesPickerDialog.h"
#include "ui/views/operations/price_list_details/PriceListDetailsPage.h"
#include "ui/views/operations/price_list_details/TestsPricingTable.h"
#include "ui/views/price_list_import/ImportPreviewDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <nlohmann/json.hpp>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;

namespace {

// The longest a single wait may take; polling stops as soon as the condition is met.
constexpr int kWaitMs = 20000;
// Signs in the test's own HTTP client, whose session is separate from the one the console opens.
const std::string kAdministratorPhone = "01000000001";

// Throws when the value is not a string, so a missing or null field ends the case instead of
// passing as empty text.
QString text(const nlohmann::json &value) {
    return QString::fromStdString(value.get<std::string>());
}

// Null until the layout frame exists and holds such a page, so it can be polled during navigation.
template <class Page> Page *pageOf(MyApp &window) {
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<Page *>() : nullptr;
}

// Editors are looked up by field name each time they are needed, because a reload may replace
// them. Null when the page shows none for the field.
MyFieldEditor *editorNamed(QWidget *page, const QString &field) {
    for (auto *editor : page->findChildren<MyFieldEditor *>()) {
        if (editor->fieldName() == field)
            return editor;
    }
    return nullptr;
}

// Keeps the server's order, which the checks on adding and removing rely on. An object without
// branches gives an empty list.
QStringList branchIdsOf(const nlohmann::json &list) {
    QStringList ids;
    for (const auto &branch : list.value("branches", nlohmann::json::array()))
        ids << text(branch["id"]);
    return ids;
}

// The part of a shown dialog window (the dialogs are windows of their own).
template <class Part> Part *shownDialogPart() {
    // Hidden windows are passed over, so a closed dialog that still exists is not taken for the
    // one on show.
    for (auto *top : QApplication::topLevelWidgets()) {
        if (auto *found = top->findChild<Part *>(); found && top->isVisible())
            return found;
    }
    return nullptr;
}

// Accepts a null controller, so it can be polled early. The model is required too, because two
// idle loading flags do not prove that a list has arrived.
bool settled(const PriceListController *controller) {
    return controller && !controller->isLoadingPriceList() && !controller->isLoadingTests() &&
           controller->priceListModel();
}

} // namespace

// The two cases form one sequence: the import goes on with the window and the price list that the
// first case leaves behind. Qt Test runs them in declaration order, which must therefore stay as
// it is.
class TestPriceListDetailsEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void lookAfterOnePriceList();
    void importThroughPreview();

private:
    nlohmann::json get(const std::string &path);

    std::unique_ptr<ServerProcess> m_server;
    // Built on the server object and declared after it, so it is destroyed before it.
    std::unique_ptr<RawClient> m_client;
    std::string m_token;
    // Holds the console's store, the downloads and the edited workbook, and is removed together
    // with the test object.
    QTemporaryDir m_dir;
    // Shared with the console, which gets its answers to file dialogs from here; the import case
    // queues the workbook in it.
    std::shared_ptr<QueuedDialogs> m_dialogs = std::make_shared<QueuedDialogs>();
    QPointer<MyApp> m_window;
    // Set by the first case once it has found a suitable list; empty tells the second that this
    // did not happen.
    QString m_listId;
};

nlohmann::json TestPriceListDetailsEndToEnd::get(const std::string &path) {
    const auto answer = m_client->http().Get(path.c_str(), RawClient::bearer(m_token));
    // No answer and any status but 200 both give a null JSON value. A caller that reads a field
    // from it by type gets an exception, while one that only tests for content sees nothing there.
    if (!answer || answer->status != 200)
        return {};
    return nlohmann::json::parse(answer->body);
}

void TestPriceListDetailsEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    m_client = std::make_unique<RawClient>(*m_server);
    m_token = m_client->session(kAdministratorPhone);
    QVERIFY(!m_token.empty());
    // Checked before any case runs: a failure here makes Qt Test skip them all, with a message
    // that names what is lacking.
    QVERIFY2(OpenPyxl::available(),
             "python3 with openpyxl is needed (scripts/setup.sh installs python3-openpyxl)");
    // Files the console saves go here without a dialog, and the folder must exist before the first
    // export.
    m_dialogs->folder = m_dir.filePath(QStringLiteral("downloads"));
    QDir().mkpath(m_dialogs->folder);
}

// Runs once after the last case, not after each, since the second case still needs the window.
void TestPriceListDetailsEndToEnd::cleanupTestCase() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

// Makes each change in the console and then reads it back through the separate HTTP client, so
// that a page showing only its own state could not pass.
void TestPriceListDetailsEndToEnd::lookAfterOnePriceList() {
    auto options = ConsoleDriver::startOptions(m_dir.filePath(QStringLiteral("console")),
                                               std::make_shared<MemoryKeyStore>());
    // The lambda holds a share of the dialogs instead of this, and hands out the same object on
    // every call. Files queued later therefore reach the console.
    const auto dialogs = m_dialogs;
    options.dependencies.fileDialogs = [dialogs] { return dialogs; };
    m_window = QCoro::waitFor(AppStartup::run(options));
    QVERIFY(m_window);
    m_window->resize(1500, 1000);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));

    // A demo list that is not a main one and prices some tests.
    QString workspaceId;
    nlohmann::json chosen;
    // The list is searched for and not named, so the case does not depend on fixed ids in the demo
    // data.
    const auto workspaces = get("/api/admin/workspaces?page=0&size=20");
    for (const auto &row : workspaces["content"]) {
        const QString id = text(row["workSpace"]["id"]);
        for (const auto &list : get("/api/price-list?workspaceId=" + id.toStdString())) {
            const auto prices =
                get("/api/price-list-tests?priceListId=" + list["id"].get<std::string>() + "&page=0");
            if (!list["mainPriceList"].get<bool>() && prices.value("totalElements", 0) > 0) {
                chosen = list;
                workspaceId = id;
                // Leaves only the loop over this workspace's lists; the check after it ends the
                // outer loop.
                break;
            }
        }
        if (!chosen.is_null())
            break;
    }
    QVERIFY2(!chosen.is_null(), "no demo price list that is not main and prices tests");
    const QString listId = text(chosen["id"]);
    m_listId = listId;
    const std::string listPath = "/api/price-list/" + listId.toStdString();

    // From the workspace's price list table, by its view cell.
    m_window->navigation()->open(QStringLiteral("/operations/workspaces/manage_workspace?workspaceId=") +
                                 workspaceId);
    QTRY_VERIFY_WITH_TIMEOUT(pageOf<ManageWorkspaceScreen>(*m_window), kWaitMs);
    auto *workspacePage = pageOf<ManageWorkspaceScreen>(*m_window);
    auto *workspaceController = workspacePage->controller();
    QTRY_VERIFY_WITH_TIMEOUT(workspacePage->tabCard() && !workspaceController->priceListsLoading(), kWaitMs);
    // The second tab is the one with the price lists.
    QTest::mouseClick(workspacePage->tabCard()->tabs()[1], Qt::LeftButton);
    auto *lists = workspacePage->tabCard()->priceListTable()->table();
    QVERIFY(lists);
    // Stays -1 if the workspace page does not show the chosen list. The index found in the
    // controller is also used for the table row, so both must be in the same order.
    int row = -1;
    for (int i = 0; i < workspaceController->priceLists().size(); ++i) {
        if (workspaceController->priceLists()[i]->id == listId)
            row = i;
    }
    QVERIFY(row >= 0);
    // Kept to prove that both pages work on one object: it is compared with the details page's
    // model and read again at the end.
    const PriceListModelPtr shared = workspaceController->priceLists()[row];
    // Calls the handler of the view cell directly in place of a mouse click.
    lists->view()->rowsModel()->rows()[row].cells[5].onPressed();
    QTRY_VERIFY_WITH_TIMEOUT(pageOf<PriceListDetailsPage>(*m_window), kWaitMs);
    QPointer<PriceListDetailsPage> page = pageOf<PriceListDetailsPage>(*m_window);
    QCOMPARE(m_window->navigation()->current()->queryParameter(QStringLiteral("priceListId")), listId);
    auto *controller = page->controller();
    // Prices are awaited as well, since the first one is switched further down.
    QTRY_VERIFY_WITH_TIMEOUT(settled(controller) && !controller->testsPricingList().isEmpty(), kWaitMs);
    // The very list of the workspace page.
    QVERIFY(controller->priceListModel() == shared);
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("price-list-details-e2e"), 300);

    // New fees, kept by the server and shown again after a reload.
    for (const auto &[field, value] : {std::pair{QStringLiteral("serviceFeesPercent"), QStringLiteral("0.3")},
                                       std::pair{QStringLiteral("minimumFees"), QStringLiteral("45")}}) {
        MyFieldEditor *editor = nullptr;
        // The assignment is part of the polled condition, so editor holds the result of the poll
        // that succeeded.
        QTRY_VERIFY_WITH_TIMEOUT((editor = editorNamed(page, field)), kWaitMs);
        // The editor has to be opened before its input field can take text.
        editor->toggleEdit();
        editor->field()->setText(value);
        // Submitting is a coroutine; waiting for it finishes one fee before the next is begun.
        QCoro::waitFor(editor->submit());
    }
    // QCOMPARE allows doubles a tiny relative difference, so 0.3 typed as text matches the parsed
    // number.
    QTRY_COMPARE_WITH_TIMEOUT(get(listPath)["serviceFeesPercent"].get<double>(), 0.3, kWaitMs);
    QCOMPARE(get(listPath)["minimumFees"].get<double>(), 45.0);
    // Reloads the page so that the values compared next are not merely the text left in the
    // editors.
    frameOf(*m_window)->refresh();
    QTRY_VERIFY_WITH_TIMEOUT(!frameOf(*m_window)->isRefreshing() && settled(controller), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editorNamed(page, QStringLiteral("serviceFeesPercent")), kWaitMs);
    QCOMPARE(editorNamed(page, QStringLiteral("serviceFeesPercent"))->valueText()->text(),
             QStringLiteral("0.3"));
    // Typed as 45 but kept as a number, so the page shows it with a decimal.
    QCOMPARE(editorNamed(page, QStringLiteral("minimumFees"))->valueText()->text(), QStringLiteral("45.0"));

    // Two platform branches added with the picker, in picking order.
    const QStringList idsBefore = branchIdsOf(get(listPath));
    QVERIFY(page->addBranchButton());
    QTest::mouseClick(page->addBranchButton(), Qt::LeftButton);
    BranchesPickerDialog *picker = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((picker = shownDialogPart<BranchesPickerDialog>()), kWaitMs);
    // Two branches are needed, one for each chip clicked below.
    QTRY_VERIFY_WITH_TIMEOUT(
        picker->controller()->branches().size() >= 2 && !picker->controller()->isLoading(), kWaitMs);
    const auto offered = picker->controller()->branches();
    // The picker must offer only branches the list does not have yet.
    for (const auto &branch : offered)
        QVERIFY(!idsBefore.contains(branch->id.value_or(QString())));
    ConsoleDriver::saveScreenshot(picker->window(), QStringLiteral("branches-picker-e2e"), 200);
    const auto chips = picker->grid()->findChildren<MyChip *>();
    // The second chip is clicked before the first on purpose. With A and B offered, the result
    // must be B, A, which would differ if the order shown were used instead of the order of
    // picking.
    QTest::mouseClick(chips[1], Qt::LeftButton);
    QTest::mouseClick(chips[0], Qt::LeftButton);
    const QStringList picked{offered[1]->id.value_or(QString()), offered[0]->id.value_or(QString())};
    QTRY_VERIFY(picker->addButton());
    QTest::mouseClick(picker->addButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(branchIdsOf(get(listPath)), idsBefore + picked, kWaitMs);
    // The console's own model must take over the same ids in the same order, not only the server.
    QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->priceListModel()->branchesIds.isEmpty() &&
                                 page->controller()->priceListModel()->branchesIds == idsBefore + picked,
                             kWaitMs);
    // With three branches before, the title must read "Branches (5)".
    const QString countTitle = QStringLiteral("Branches (%1)").arg(idsBefore.size() + 2);
    // The lambda is called anew at each poll, so labels replaced in the meantime are found too.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (auto *label : page->branchesPanel()->findChildren<QLabel *>())
                if (label->text() == countTitle)
                    return true;
            return false;
        }(),
        kWaitMs);

    // One of them removed again.
    const QString removedName = offered[1]->name;
    QToolButton *remove = nullptr;
    for (auto *button : page->branchesPanel()->findChildren<QToolButton *>()) {
        // The remove buttons differ by accessible name, which ends in a colon, a space and the
        // branch's name.
        if (button->accessibleName().endsWith(QStringLiteral(": ") + removedName))
            remove = button;
    }
    QVERIFY(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(branchIdsOf(get(listPath)), idsBefore + QStringList{picked[1]}, kWaitMs);
    // The console must have finished the removal as well before the next change starts.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->deletingBranchId(), kWaitMs);

    // A test price switched, as the server then lists it.
    const TestPricingDataModelPtr first = controller->testsPricingList().first();
    const double activeBefore = first->active;
    auto *table = page->testsTable()->table();
    const auto &cells = table->view()->rowsModel()->rows().first().cells;
    // Asks for the opposite of the present state: active 1 sends false, any other value sends
    // true.
    cells[6].onToggled(activeBefore != 1);
    // The changed value alone is not enough; the switching flag must be cleared too, so that the
    // server is read only after the request is over.
    QTRY_VERIFY_WITH_TIMEOUT(first->active != activeBefore && !controller->isSwitching(first), kWaitMs);
    const auto prices = get("/api/price-list-tests?priceListId=" + listId.toStdString() + "&page=0");
    bool found = false;
    for (const auto &price : prices["content"]) {
        if (text(price["id"]["testId"]) == first->id.testId) {
            QCOMPARE(price["active"].get<double>(), first->active);
            found = true;
        }
    }
    // Without this, the loop would pass silently if the server's first page did not list the test.
    QVERIFY(found);

    // Back on the workspace page, the list shows the new fees.
    m_window->navigation()->pop();
    QTRY_VERIFY_WITH_TIMEOUT(pageOf<ManageWorkspaceScreen>(*m_window), kWaitMs);
    // The object taken from the table at the start already carries the fee changed on the details
    // page.
    QCOMPARE(shared->serviceFeesPercent, 0.3);
}

// Takes a workbook through a full round: exported by the console, edited outside it, previewed,
// imported, then compared on the server and in the table.
void TestPriceListDetailsEndToEnd::importThroughPreview() {
    QVERIFY2(m_window && !m_listId.isEmpty(), "needs the window and list of the case before");
    m_window->navigation()->open(QString::fromLatin1(Routes::priceListDetails) +
                                 QStringLiteral("?priceListId=") + m_listId);
    QTRY_VERIFY_WITH_TIMEOUT(pageOf<PriceListDetailsPage>(*m_window), kWaitMs);
    QPointer<PriceListDetailsPage> page = pageOf<PriceListDetailsPage>(*m_window);
    PriceListController *controller = page->controller();
    QTRY_VERIFY_WITH_TIMEOUT(settled(controller) && !controller->testsPricingList().isEmpty(), kWaitMs);

    // Export through the downloads manager.
    auto *downloads = ControllerRegistry::instance().find<DownloadsController>();
    QVERIFY(downloads);
    // The new download is recognised by the count going up by one, and is then the last entry.
    const auto before = downloads->downloads().size();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(downloads->downloads().size(), before + 1, kWaitMs);
    // The entry is shared with the manager, so its finished flag and its path fill in while the
    // test waits.
    const DownloadsController::Entry entry = downloads->downloads().constLast();
    // An export gets a full minute, three times the usual limit.
    QTRY_VERIFY_WITH_TIMEOUT(entry->finished, 60000);
    // The failure text is checked before the path, so that a failed export reports its own reason.
    QVERIFY2(!entry->failedMsg, qPrintable(entry->failedMsg.value_or(QString())));
    QVERIFY(entry->path && QFile::exists(*entry->path));

    // Two prices changed and a catalogue test the list does not price added,
    // as a spreadsheet user would.
    QStringList candidates;
    // Two pages of the catalogue supply ids to choose from; the script takes the first one the
    // list does not price yet.
    for (const char *path : {"/api/analysis/all?page=0", "/api/analysis/all?page=1"}) {
        const nlohmann::json catalogue = get(path);
        for (const auto &test : catalogue["content"])
            candidates << text(test["id"]);
    }
    const QString edited = m_dir.filePath(QStringLiteral("edited prices.xlsx"));
    // Arguments are the exported file, the file to write, the list id and the candidate ids.
    // Columns are found by header name, so their order does not matter. The first two prices rise
    // by 12.5, so 100 becomes 112.5, and one row is appended. The script prints the changed pairs
    // as id=price joined by semicolons, then the added id on a second line.
    const QString script = QStringLiteral(R"PY(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
header = [c.value for c in sheet[1]]
col = {name: header.index(name) for name in header}
listed = {str(row[col["test_id"]].value) for row in sheet.iter_rows(min_row=2)}
changed = []
for row in list(sheet.iter_rows(min_row=2))[:2]:
    row[col["price"]].value = float(row[col["price"]].value) + 12.5
    changed.append(str(row[col["test_id"]].value) + "=" + str(row[col["price"]].value))
added = next(c for c in sys.argv[4].split(",") if c not in listed)
values = {"test_id": added, "list_id": sys.argv[3], "name": "Added from a workbook", "price": 321.0,
          "duration": 2, "commission_fies": 0.1, "fixed_fies": 5, "instructions": "", "active": 1}
sheet.append([values.get(name) for name in header])
book.save(sys.argv[2])
print(";".join(changed))
print(added)
)PY");
    const QStringList lines =
        OpenPyxl::run(script, {*entry->path, edited, m_listId, candidates.join(u',')}).split(u'\n');
    QCOMPARE(lines.size(), 2);
    QHash<QString, double> newPrices;
    // Splits each pair at the equals sign: "t1=112.5" is stored as 112.5 under t1.
    for (const QString &pair : lines[0].split(u';'))
        newPrices.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1).toDouble());
    // Two separate tests must have changed; a repeated id would leave a single entry.
    QCOMPARE(newPrices.size(), 2);
    const QString addedId = lines[1];

    // The preview lists exactly those changes; "Import" sends the workbook.
    m_dialogs->files.enqueue(edited);
    QTest::mouseClick(page->importButton(), Qt::LeftButton);
    ImportPreviewView *preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = shownDialogPart<ImportPreviewView>()), kWaitMs);
    // Waits only for loading to end. The state is compared afterwards, so a workbook that could
    // not be read shows up at once as a wrong state and not as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(preview->controller()->state() != ImportPreviewController::State::loading,
                             kWaitMs);
    QCOMPARE(preview->controller()->state(), ImportPreviewController::State::ready);
    // A reference into the preview's controller, so it is used only while the preview is open.
    const auto &comparison = *preview->controller()->comparison();
    // Together with the counts below this proves that nothing else is reported: one test added,
    // two changed, none switched off and no problems.
    QVERIFY(comparison.problems.empty());
    QVERIFY(comparison.switchedOff.empty());
    QCOMPARE(comparison.added.size(), size_t(1));
    QCOMPARE(QString::fromStdString(comparison.added.front().testId), addedId);
    QCOMPARE(comparison.added.front().after.price, 321.0);
    QCOMPARE(comparison.changed.size(), size_t(2));
    for (const auto &change : comparison.changed) {
        // Looked up by id, so the order in which the preview lists the changes does not matter.
        const QString id = QString::fromStdString(change.testId);
        QVERIFY2(newPrices.contains(id), qPrintable(id));
        QCOMPARE(change.after.price, newPrices.value(id));
        // The difference must be the script's raise, which also ties the old price in the preview
        // to the exported one.
        QCOMPARE(change.after.price - change.before.price, 12.5);
    }
    ConsoleDriver::saveScreenshot(preview->window(), QStringLiteral("import-preview-e2e"), 200);
    QVERIFY(preview->importButton()->isEnabled());
    QTest::mouseClick(preview->importButton(), Qt::LeftButton);

    // The server keeps them and the reloaded table shows them.
    auto serverPrices = [&] {
        QHash<QString, double> prices;
        for (int number = 0;; ++number) {
            const auto answer = get("/api/price-list-tests?priceListId=" + m_listId.toStdString() +
                                    "&page=" + std::to_string(number));
            // A failed request ends the loop as well and returns what has been gathered; the
            // polling below then simply tries again.
            if (!answer.contains("content") || answer["content"].empty())
                return prices;
            for (const auto &price : answer["content"])
                prices.insert(text(price["id"]["testId"]), price["price"].get<double>());
        }
    };
    // A test not yet stored reads as 0, so the wait goes on until the added row has its price.
    QTRY_VERIFY_WITH_TIMEOUT(serverPrices().value(addedId) == 321.0, kWaitMs);
    // One snapshot serves both changed prices, which must be in place as soon as the added row is.
    const auto stored = serverPrices();
    for (auto it = newPrices.cbegin(); it != newPrices.cend(); ++it)
        QCOMPARE(stored.value(it.key()), it.value());
    // The table is compared only after the import has ended and the tests have been loaded again;
    // an empty list during the reload does not count.
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isImporting() && !controller->isLoadingTests() &&
                                 !controller->testsPricingList().isEmpty(),
                             kWaitMs);
    int shown = 0;
    for (const auto &row : controller->testsPricingList()) {
        if (newPrices.contains(row->id.testId)) {
            QCOMPARE(row->price, newPrices.value(row->id.testId));
            ++shown;
        }
    }
    // Both changed tests must be among the rows shown; otherwise the loop could finish without
    // having compared anything.
    QCOMPARE(shown, 2);
}

// Starts the cases with an application object for the widgets. The moc include must follow in this
// file, as the class with Q_OBJECT is defined here and not in a header.
QTEST_MAIN(TestPriceListDetailsEndToEnd)
#include "tst_price_list_details_e2e.moc"
