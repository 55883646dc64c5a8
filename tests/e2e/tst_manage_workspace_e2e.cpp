// The page of one demo workspace through the console's real start-up and
// window against txp-server, opened by its address: the chart against the
// server's analytics, its orders paged both ways, the rename seen after a
// reload, the picture kept by the server, the three switches, the orders
// export read back with openpyxl, and an order's view in the frame.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "RawClient.h"
#include "ServerProcess.h"

#include "core/config/helpers/FileDialogs.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/PageEntry.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/dialogs/MyDateRangeDialog.h"
#include "ui/kit/dialogs/MyDateRangePicker.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/SwitchTrack.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/views/fallback/NotFoundPage.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMenu.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"
#include "ui/views/operations/manage_workspace/WorkspaceImageWidget.h"
#include "ui/views/operations/manage_workspace/WorkspaceOrdersTable.h"
#include "ui/views/operations/manage_workspace/WorkspacePriceListTable.h"
#include "ui/views/operations/manage_workspace/WorkspaceTabCard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoroTask>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <nlohmann/json.hpp>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;

namespace {

// Upper bound for one wait in milliseconds. The QTRY macros poll and go on as soon as their
// condition holds, so the size of this value costs time only when a step fails.
constexpr int kWaitMs = 20000;
// Opens the session of the test's own client, whose answers serve as the reference for what the
// console shows.
const std::string kAdministratorPhone = "01000000001";

// Picks the prepared picture and the download folder.
class PickingDialogs : public FileDialogs {
public:
    PickingDialogs(QString picture, QString folder)
        : m_picture(std::move(picture))
        , m_folder(std::move(folder)) {}
    // Answers at once with the prepared path and ignores the offered filters, so no native dialog
    // opens to block the run.
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return m_picture; }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return m_folder; }

private:
    QString m_picture;
    QString m_folder;
};

// get<std::string>() throws when the value is not a string, so a field that is null or absent ends
// the test instead of comparing as empty text.
QString text(const nlohmann::json &value) {
    return QString::fromStdString(value.get<std::string>());
}

// Looks the page up afresh on each call and gives null while the frame or the page is not there,
// which lets QTRY poll it during navigation.
ManageWorkspaceScreen *pageOf(MyApp &window) {
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<ManageWorkspaceScreen *>() : nullptr;
}

// The shown switch a screen reader calls by this name.
MySwitchButton *switchNamed(QWidget *page, const QString &name) {
    for (auto *toggle : page->findChildren<MySwitchButton *>()) {
        // isVisibleTo(page) looks only at hiding below the page, so a switch in a hidden part is
        // passed over even when its name matches.
        if (toggle->track()->accessibleName() == name && toggle->isVisibleTo(page))
            return toggle;
    }
    return nullptr;
}

// The workspace request and its three lists finish separately, so success of the request alone is
// not enough. A null controller counts as not arrived.
bool listsArrived(const ManageWorkspaceController *controller) {
    return controller && controller->requestState() == ManageWorkspaceController::RequestState::success &&
           !controller->ordersLoading() && !controller->usersLoading() && !controller->priceListsLoading();
}

// The ids on the table's current page, in row order. The first cell shows the id after one leading
// character, which mid(1) drops so that the result compares with the server's bare id.
QStringList shownIds(const CustomPaginatedTable *table) {
    QStringList ids;
    for (const auto &row : table->view()->rowsModel()->rows())
        ids << row.cells[0].text.mid(1);
    return ids;
}

} // namespace

// One long scenario in a single slot whose steps build on each other: the workspace chosen at the
// start is used to the end, and the orders fetched for the paging check also serve the export
// check. A step moved or removed can take away what a later one needs.
class TestManageWorkspaceEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void manageOneWorkspace();

private:
    nlohmann::json get(const std::string &path, const httplib::Headers &extra = {});
    // Every order of the workspace as the server lists them, page by page.
    QList<nlohmann::json> serverOrders(const QString &workspaceId);
    void openByAddress(const QString &workspaceId);

    // Declared before the client and therefore destroyed after it, because the client is built
    // from this server.
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<RawClient> m_client;
    std::string m_token;
    // Holds the picture, the download folder and the console's own folder; the directory is
    // removed when the test object goes.
    QTemporaryDir m_dir;
    // Does not own the window, but turns null when the window is deleted, so cleanup can delete it
    // whatever state the test ended in.
    QPointer<MyApp> m_window;
};

// Asks the server directly with the token from initTestCase, past the console and its state. No
// answer, or a status other than 200, gives a null json, which callers notice because it is no
// array, contains no key and yields no string.
nlohmann::json TestManageWorkspaceEndToEnd::get(const std::string &path, const httplib::Headers &extra) {
    httplib::Headers headers = RawClient::bearer(m_token);
    // Headers is a multimap, so the extra entries are added beside the authorization and replace
    // nothing.
    headers.insert(extra.begin(), extra.end());
    const auto answer = m_client->http().Get(path.c_str(), headers);
    if (!answer || answer->status != 200)
        return {};
    return nlohmann::json::parse(answer->body);
}

QList<nlohmann::json> TestManageWorkspaceEndToEnd::serverOrders(const QString &workspaceId) {
    QList<nlohmann::json> orders;
    // The number of pages is not known beforehand: the loop asks on until a page is empty. The
    // null of a failed request is not an array and ends it too.
    for (int page = 0;; ++page) {
        const auto answer =
            get("/api/orders?page=" + std::to_string(page), {{"WorkSpaceID", workspaceId.toStdString()}});
        if (!answer.is_array() || answer.empty())
            break;
        for (const auto &order : answer)
            orders << order;
    }
    return orders;
}

// The id travels in the query part of the address. The later check of the current path compares
// only the part before the question mark.
void TestManageWorkspaceEndToEnd::openByAddress(const QString &workspaceId) {
    m_window->navigation()->open(QStringLiteral("/operations/workspaces/manage_workspace?workspaceId=") +
                                 workspaceId);
}

// A failed check here makes Qt Test skip the scenario, so the scenario can rely on a running
// server and a valid token.
void TestManageWorkspaceEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    m_client = std::make_unique<RawClient>(*m_server);
    m_token = m_client->session(kAdministratorPhone);
    QVERIFY(!m_token.empty());
}

void TestManageWorkspaceEndToEnd::cleanupTestCase() {
    // Deleting a null pointer does nothing, so this also holds when start-up failed before a
    // window existed. The window goes before the console is reset, while what its pages use is
    // still there.
    delete m_window;
    ConsoleDriver::resetConsole();
}

void TestManageWorkspaceEndToEnd::manageOneWorkspace() {
    // A picture to pick and a folder for the export.
    const QString picture = m_dir.filePath(QStringLiteral("new-logo.png"));
    // The content is plain; what matters is the saved file, whose bytes are compared with the
    // server's copy further down.
    QImage logo(24, 24, QImage::Format_RGB32);
    logo.fill(QColor(20, 120, 160));
    QVERIFY(logo.save(picture));
    const QString downloads = m_dir.filePath(QStringLiteral("downloads"));
    QVERIFY(QDir().mkpath(downloads));
    auto options = ConsoleDriver::startOptions(m_dir.filePath(QStringLiteral("console")),
                                               std::make_shared<MemoryKeyStore>());
    // Has to be set before AppStartup::run receives the options. The paths are captured by value,
    // and each call of the factory makes a new object with the same answers.
    options.dependencies.fileDialogs = [picture, downloads] {
        return std::make_shared<PickingDialogs>(picture, downloads);
    };
    // waitFor spins an event loop until the start-up coroutine is done, so the window is ready on
    // the next line.
    m_window = QCoro::waitFor(AppStartup::run(options));
    QVERIFY(m_window);
    m_window->resize(1500, 1000);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));

    // A demo workspace with orders, as the server lists it.
    const auto list = get("/api/admin/workspaces?page=0&size=20");
    QVERIFY(list.contains("content"));
    nlohmann::json chosen;
    for (const auto &row : list["content"]) {
        // The branch is needed for the switch step and the orders for the paging step. is_object()
        // is checked before the counters are read. The sum must exceed 25: 15 received and 11 sent
        // pass, 15 and 10 do not.
        if (row["workSpace"].value("branches", nlohmann::json::array()).size() > 0 &&
            row["workspaceOrdersAnalytics"].is_object() &&
            row["workspaceOrdersAnalytics"]["receivedOrders"].get<double>() +
                    row["workspaceOrdersAnalytics"]["sentOrders"].get<double>() >
                25) {
            chosen = row;
            break;
        }
    }
    QVERIFY2(!chosen.is_null(), "no demo workspace with branches and orders");
    const QString workspaceId = text(chosen["workSpace"]["id"]);
    // Read before the page opens, as the expected values for its name and chart. The analytics
    // reference points into this object, so the object must stay alive as long as it is used.
    const auto details = get("/api/admin/workspaces/" + workspaceId.toStdString());
    const auto &analytics = details["workspaceOrdersAnalytics"];

    // By address: the workspace first, then its lists.
    openByAddress(workspaceId);
    QTRY_VERIFY_WITH_TIMEOUT(pageOf(*m_window), kWaitMs);
    // The page exists before its data does, hence the second wait below. Page and controller are
    // used again after the refresh, so the test relies on a refresh reloading the data within the
    // same page.
    QPointer<ManageWorkspaceScreen> page = pageOf(*m_window);
    auto *controller = page->controller();
    QTRY_VERIFY_WITH_TIMEOUT(listsArrived(controller), kWaitMs);
    QCOMPARE(controller->workspace()->name, text(details["workSpace"]["name"]));

    // The chart draws the server's counters, received then sent.
    const std::vector<std::pair<const char *, const char *>> counters{
        {"receivedOrders", "sentOrders"},
        {"receivedSubmittedOrders", "sentSubmittedOrders"},
        {"receivedPickupOrders", "sentPickupOrders"},
        {"receivedProcessingOrders", "sentProcessingOrders"},
        {"receivedCanceledOrders", "sentCanceledOrders"},
        {"receivedPendingOrders", "sentPendingOrders"},
        {"receivedFinishedOrders", "sentFinishedOrders"}};
    QChartView *chart = nullptr;
    // Found by accessible name, so another chart on the page would not be taken for this one.
    for (auto *view : page->findChildren<QChartView *>()) {
        if (view->accessibleName() == QStringLiteral("Orders & Revenue"))
            chart = view;
    }
    QVERIFY(chart);
    // value(0) gives null for a chart without series, and the cast gives null for a series of
    // another kind; the check below catches both.
    const auto *bars = qobject_cast<QBarSeries *>(chart->chart()->series().value(0));
    QVERIFY(bars);
    QCOMPARE(bars->count(), 2);
    for (int i = 0; i < int(counters.size()); ++i) {
        QCOMPARE(bars->barSets()[0]->at(i), analytics[counters[i].first].get<double>());
        QCOMPARE(bars->barSets()[1]->at(i), analytics[counters[i].second].get<double>());
    }
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("manage-workspace-e2e-orders"), 500);

    // Its orders, forwards to the last page and back to the first.
    const auto expectedOrders = serverOrders(workspaceId);
    QVERIFY(expectedOrders.size() > 20);
    auto *table = page->tabCard()->ordersTable()->table();
    QVERIFY(table);
    QStringList forwards = shownIds(table);
    // A disabled forward button can mean the last page or a page still loading, so the loop ends
    // only when the button is disabled and no orders are loading.
    while (table->forwardButton()->isEnabled() || controller->ordersLoading()) {
        if (!table->forwardButton()->isEnabled()) {
            // qWait keeps the event loop running; without it the answer that enables the button
            // could not arrive.
            QTest::qWait(50);
            continue;
        }
        QTest::mouseClick(table->forwardButton(), Qt::LeftButton);
        // The rows are read only after loading has ended, so the ids appended belong to the page
        // just opened.
        QTRY_VERIFY_WITH_TIMEOUT(!controller->ordersLoading(), kWaitMs);
        forwards += shownIds(table);
    }
    // Starts with the last page, read a second time, so that both lists cover all pages.
    QStringList backwards = shownIds(table);
    while (table->backButton()->isEnabled()) {
        QTest::mouseClick(table->backButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!controller->ordersLoading(), kWaitMs);
        backwards += shownIds(table);
    }
    QStringList expectedIds;
    for (const auto &order : expectedOrders)
        expectedIds << text(order["id"]);
    // Only the forward walk must match the server's order. Backwards, the pages are reversed but
    // the rows inside them are not: pages (1,2) and (3,4) give 3,4,1,2. That list is checked for
    // duplicates, by the size of its set, and for its length.
    QCOMPARE(forwards, expectedIds);
    QCOMPARE(QSet<QString>(backwards.begin(), backwards.end()).size(), backwards.size());
    QCOMPARE(backwards.size(), expectedIds.size());

    // Renamed in place; a reload (F5) reads the new name back.
    auto *nameEditor = page->findChild<MyFieldEditor *>();
    QVERIFY(nameEditor);
    nameEditor->toggleEdit();
    // The first four characters of the id make the name specific to this workspace, and the text
    // differs from the name compared above.
    const QString newName = QStringLiteral("Renamed Lab ") + workspaceId.left(4);
    nameEditor->field()->setText(newName);
    QCoro::waitFor(nameEditor->submit());
    // The macro evaluates its expression again on each poll, so every try sends a new request
    // until the server returns the new name.
    QTRY_COMPARE_WITH_TIMEOUT(
        text(get("/api/admin/workspaces/" + workspaceId.toStdString())["workSpace"]["name"]), newName,
        kWaitMs);
    frameOf(*m_window)->refresh();
    QTRY_VERIFY_WITH_TIMEOUT(frameOf(*m_window)->isRefreshing() == false && listsArrived(controller),
                             kWaitMs);
    QCOMPARE(controller->workspace()->name, newName);
    // The editor is looked up again rather than reached through nameEditor, since the reload may
    // have rebuilt that part of the page.
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<MyFieldEditor *>(), kWaitMs);
    bool nameShown = false;
    for (auto *label : page->findChildren<QLabel *>())
        nameShown = nameShown || (label->isVisibleTo(page) && label->text() == newName);
    QVERIFY(nameShown);

    // A new picture: picked, saved, and kept by the server byte for byte.
    auto *image = page->imagePanel();
    QVERIFY(image);
    // The same button does two jobs: the first click asks the dialogs for a picture, the second
    // saves the one picked. The wait between them is needed because the picking is a coroutine.
    QTest::mouseClick(image->editButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(image->picked(), kWaitMs);
    QTest::mouseClick(image->editButton(), Qt::LeftButton);
    // The save is over when no upload runs and the pick is cleared. Checking the upload alone
    // could pass before it had started.
    QTRY_VERIFY_WITH_TIMEOUT(!image->uploading() && !image->picked(), kWaitMs);
    const QString imageUrl =
        text(get("/api/admin/workspaces/" + workspaceId.toStdString())["workSpace"]["image_url"]);
    QCOMPARE(controller->workspace()->imageUrl.value_or(QString()), imageUrl);
    // With the server's own address proven as the prefix, the path alone is enough for the client,
    // which is bound to that server.
    QVERIFY(imageUrl.startsWith(m_server->url()));
    const auto stored = m_client->http().Get(QUrl(imageUrl).path().toStdString().c_str());
    QVERIFY(stored && stored->status == 200);
    // The raw file is compared, not the decoded image, so a picture encoded anew with equal pixels
    // would fail.
    QFile pickedFile(picture);
    QVERIFY(pickedFile.open(QIODevice::ReadOnly));
    QCOMPARE(QByteArray::fromStdString(stored->body), pickedFile.readAll());

    // A branch switched: the server has the other value, for this workspace.
    const auto branch = controller->workspace()->branches.first();
    const double branchBefore = branch->active;
    MySwitchButton *branchSwitch = switchNamed(page, branch->name);
    QVERIFY(branchSwitch);
    branchSwitch->turn();
    QTRY_VERIFY_WITH_TIMEOUT(branch->active != branchBefore, kWaitMs);
    const auto branches = get("/api/branches/workspace/" + workspaceId.toStdString(),
                              {{"WorkSpaceID", workspaceId.toStdString()}});
    // The flag proves that the branch was in the answer; without it an empty list would pass with
    // nothing compared.
    bool branchChecked = false;
    for (const auto &listed : branches) {
        if (text(listed["id"]) == branch->id.value_or(QString())) {
            QCOMPARE(listed["active"].get<double>(), branch->active);
            branchChecked = true;
        }
    }
    QVERIFY(branchChecked);

    // A user with a role here switched: the server's responsibility follows.
    UserModelPtr user;
    // Takes the first user with a current responsibility in this workspace, because the server's
    // answer is checked on exactly that responsibility.
    for (const auto &listed : controller->users()) {
        if (!user && UserModelX::currentResponsibility(*listed, workspaceId))
            user = listed;
    }
    QVERIFY(user);
    const bool userBefore = controller->isUserActiveHere(*user);
    // A user without a name is looked up under the fallback text, spelled exactly like this.
    MySwitchButton *userSwitch = switchNamed(page, user->userName.value_or(QStringLiteral("UnKnown")));
    QVERIFY(userSwitch);
    QCOMPARE(userSwitch->value(), userBefore);
    userSwitch->turn();
    QTRY_COMPARE_WITH_TIMEOUT(controller->isUserActiveHere(*user), !userBefore, kWaitMs);
    const auto users = get("/api/responsibilities/all-users", {{"WorkSpaceID", workspaceId.toStdString()}});
    bool userChecked = false;
    for (const auto &listed : users) {
        if (text(listed["id"]) != user->id)
            continue;
        // A user can hold responsibilities in several workspaces, so only the one for this
        // workspace is compared. The server keeps a number and 1 means active: a user who was
        // active must now have a value other than 1.
        for (const auto &responsibility : listed["responsibilities"]) {
            if (text(responsibility["workspace"]["id"]) == workspaceId) {
                QCOMPARE(responsibility["active"].get<double>() == 1, !userBefore);
                userChecked = true;
            }
        }
    }
    QVERIFY(userChecked);

    // A price list switched from its table cell.
    QTest::mouseClick(page->tabCard()->tabs()[1], Qt::LeftButton);
    auto *priceLists = page->tabCard()->priceListTable()->table();
    QVERIFY(priceLists);
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("manage-workspace-e2e-price-lists"), 300);
    const auto priceList = controller->priceLists().first();
    const double listBefore = priceList->active;
    // The first row is taken to show the controller's first price list; the wait below, on that
    // list's own value, depends on it.
    const auto &cells = priceLists->view()->rowsModel()->rows().first().cells;
    // Calls the cell's handler directly with the opposite of the value it shows, instead of
    // clicking on a painted cell.
    cells[4].onToggled(!cells[4].on);
    // The changed value is not enough: the list must also have stopped being busy before the
    // server is asked for its copy.
    QTRY_VERIFY_WITH_TIMEOUT(priceList->active != listBefore && !controller->isPriceListBusy(priceList),
                             kWaitMs);
    bool listChecked = false;
    // The loop itself keeps the returned json alive. Indexing into the result within this
    // expression would lose that and leave the loop on a destroyed object.
    for (const auto &listed : get("/api/price-list?workspaceId=" + workspaceId.toStdString())) {
        if (text(listed["id"]) == priceList->id.value_or(QString())) {
            QCOMPARE(listed["active"].get<double>(), priceList->active);
            listChecked = true;
        }
    }
    QVERIFY(listChecked);

    // The orders of a span of days exported from the menu through the picker.
    auto *menu = page->menu();
    QTest::mouseClick(menu, Qt::LeftButton);
    QTRY_VERIFY(menu->isOpen());
    QTest::mouseClick(menu->entries()[0], Qt::LeftButton);
    MyModalDialog *dialog = nullptr;
    // The dialog is searched among the top-level windows, not below the page. The lambda runs
    // again on each poll, and the assignment keeps the dialog for the steps after the wait.
    QTRY_VERIFY_WITH_TIMEOUT((dialog =
                                  [] {
                                      for (auto *top : QApplication::topLevelWidgets()) {
                                          if (auto *found = qobject_cast<MyModalDialog *>(top);
                                              found && found->isVisible())
                                              return found;
                                      }
                                      // The cast gives both return statements the same type, which
                                      // the deduced return type of the lambda requires.
                                      return static_cast<MyModalDialog *>(nullptr);
                                  }()),
                             kWaitMs);
    auto *picker = MyDateRangeDialog::pickerOf(*dialog);
    QVERIFY(picker);
    const QDate from(2024, 6, 1);
    const QDate to(2024, 9, 30);
    // The first pick sets the start of the span and the second its end, so the order of the two
    // calls matters.
    picker->pick(from);
    picker->pick(to);
    ConsoleDriver::saveScreenshot(dialog, QStringLiteral("manage-workspace-e2e-export"));
    auto *downloadsController = ControllerRegistry::instance().find<DownloadsController>();
    QVERIFY(downloadsController);
    const int downloadsBefore = int(downloadsController->downloads().size());
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    // The size is compared first, so last() is not called before the new entry exists. The path
    // appears once the file is saved.
    QTRY_VERIFY_WITH_TIMEOUT(int(downloadsController->downloads().size()) == downloadsBefore + 1 &&
                                 downloadsController->downloads().last()->toItem().path.has_value(),
                             kWaitMs);
    const QString workbook = *downloadsController->downloads().last()->toItem().path;
    QProcess python;
    // A separate library reads the workbook, so the console's own writer is not checked by itself.
    // The id column is found through the header row, and the other columns may move.
    python.start(QStringLiteral(TXP_DEBIAN_PYTHON),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "rows = list(sheet.iter_rows(values_only=True))\n"
                                 "column = rows[0].index('id')\n"
                                 "print('\\n'.join(str(row[column]) for row in rows[1:]))\n"),
                  workbook});
    // False when the interpreter could not start as well as after sixty seconds, so the exit code
    // below belongs to a finished run.
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QStringList exported = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList inRange;
    for (const auto &order : expectedOrders) {
        // The first ten characters are the day: "2024-09-30T23:10:00" gives 2024-09-30 and is
        // included, since both ends count, while 2024-10-01 is not.
        const QDate day = QDate::fromString(text(order["createdAt"]).left(10), Qt::ISODate);
        if (day >= from && day <= to)
            inRange << text(order["id"]);
    }
    // Without this, an empty export would equal an empty expectation and prove nothing.
    QVERIFY(!inRange.isEmpty());
    // Both lists are sorted because the order of the rows in the workbook is not part of the
    // check.
    exported.sort();
    inRange.sort();
    QCOMPARE(exported, inRange);

    // An order's view has no page yet: the not-found page in the frame,
    // and its way back to this workspace.
    QTest::mouseClick(page->tabCard()->tabs()[0], Qt::LeftButton);
    table = page->tabCard()->ordersTable()->table();
    // A copy of the cell, not a reference: its handler navigates away, and the row it came from
    // may go while the handler runs.
    const auto firstOrder = table->view()->rowsModel()->rows().first().cells[6];
    firstOrder.onPressed();
    QTRY_COMPARE(m_window->navigation()->current()->path(), ManageWorkspaceController::orderViewPath);
    QTRY_VERIFY_WITH_TIMEOUT(frameOf(*m_window) && frameOf(*m_window)->findChild<NotFoundPage *>(), kWaitMs);
    auto *notFound = frameOf(*m_window)->findChild<NotFoundPage *>();
    QVERIFY(notFound->backButton());
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("manage-workspace-e2e-order-view"), 300);
    QTest::mouseClick(notFound->backButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->navigation()->current()->path(),
                 QStringLiteral("/operations/workspaces/manage_workspace"));
    // Looked up through the window again, since the page held so far may have been replaced on the
    // way.
    QTRY_VERIFY_WITH_TIMEOUT(pageOf(*m_window), kWaitMs);
}

// Creates the QApplication and runs the slots. The moc file is included after it because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestManageWorkspaceEndToEnd)
#include "tst_manage_workspace_e2e.moc"
