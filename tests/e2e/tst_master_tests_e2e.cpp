// The master tests catalogue as an administrator uses it, through the real
// window and pages against txp-server with its 2,500 demo tests: paging,
// searching with "%", "_" and Arabic text, creating, switching a test off and
// on, exporting the catalogue into a workbook (read back with openpyxl) and
// importing an edited one; and the page closed while its request runs.
#include "ConsoleDriver.h"
#include "HttpSettled.h"
#include "MemoryKeyStore.h"
#include "OpenPyxl.h"
#include "QueuedDialogs.h"
#include "ServerProcess.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/master_tests/MasterTestController.h"
#include "core/controllers/master_tests/SearchMasterTestsController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "ui/app/AppStartup.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MenuRow.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/TableCellDelegate.h"
#include "ui/views/master_tests/CreateMasterTestPage.h"
#include "ui/views/master_tests/MasterTestsListPage.h"
#include "ui/views/master_tests/SearchTestsField.h"
#include "ui/views/master_tests/SearchedTestsTable.h"

#include <QCoroTask>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;

namespace {

// Limit in milliseconds for one answer of the server to show in the window; the export, which
// handles the whole catalogue, gets a longer one of its own.
constexpr int kAnswerMs = 15000;

// The pointer leads into the model's rows, so it is fetched anew for each check and not kept
// across a reload.
const TableCell *cellAt(DataTableView *view, int row, int column) {
    return view->rowsModel()->cell(view->model()->index(row, column));
}

// Cells are painted by a delegate and are no widgets, so the click goes to the viewport at the
// place the delegate reports as its control. With no such place the middle of the cell is used: a
// 100 by 40 cell at (400, 0) is clicked at (449, 19).
void clickCell(DataTableView *view, int row, int column) {
    const QModelIndex index = view->model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    // hitRect works from the option's rectangle, so it must be set before that call.
    option.rect = view->visualRect(index);
    const QRect hit = view->delegate()->hitRect(option, index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      hit.isEmpty() ? option.rect.center() : hit.center());
}

// Null while the frame or the list page is missing, so it can be polled during navigation.
MasterTestsListPage *listOf(MyApp &window) {
    MyLayout *frame = frameOf(window);
    return frame ? frame->findChild<MasterTestsListPage *>() : nullptr;
}

// The names on the table's current page.
QStringList shownNames(DataTableView *view) {
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        names << cellAt(view, row, 1)->text;
    return names;
}

// The last snack bar's message once one with this text shows.
bool snackBarShows(MyApp &window, const QString &text) {
    return QTest::qWaitFor(
        [&] {
            // The bar is fetched on each poll because a newer one may have taken its place. On a
            // timeout the function returns false and leaves the failure to the caller.
            auto *bar = TarvexProSnackBar::current(&window);
            return bar && bar->message() == text;
        },
        kAnswerMs);
}

// Types the text; letters beyond the keyboard's ASCII keys (Arabic) arrive
// as an input method's commit, as they do from a real keyboard layout.
void typeText(QWidget *edit, const QString &text) {
    // Collects a run of ASCII characters. It is flushed before each other letter and once at the
    // end, which keeps the order of the text: two ASCII letters, one Arabic letter and a digit
    // arrive as key clicks, a commit and a key click.
    QString ascii;
    const auto flush = [&] {
        QTest::keyClicks(edit, ascii);
        ascii.clear();
    };
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            ascii += ch;
            continue;
        }
        flush();
        QInputMethodEvent event;
        event.setCommitString(QString(ch));
        QApplication::sendEvent(edit, &event);
    }
    flush();
}

// Types a search and waits for its results (or the empty view).
bool search(MasterTestsListPage *page, const QString &text) {
    MySearchField *field = page->searchField()->field();
    // The previous query is removed first; otherwise the new text would be added to it.
    field->clearSearch();
    typeText(field, text);
    SearchMasterTestsController *search = page->searchField()->controller();
    // Both conditions are needed: the field is not loading before the search has begun either, and
    // lastSearched() alone can match while the request still runs.
    return QTest::qWaitFor([&] { return field->lastSearched() == text && !search->isLoading(); }, kAnswerMs);
}

} // namespace

// Qt Test runs init and cleanup around each test slot, so both start with a new window, folder and
// sign-in. The server is shared, though: the first slot leaves created and edited tests behind. It
// also expects exactly 2500 tests at its start, so it has to stay first in the declaration order,
// which is the order of execution.
class TestMasterTestsEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void catalogueRoundTrip();
    void closedWhileRequestRuns();

private:
    MasterTestsListPage *openList();

    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the console through the factory in the start options, so a file queued by the
    // test reaches the running window.
    std::shared_ptr<QueuedDialogs> m_dialogs;
    QPointer<MyApp> m_window;
};

void TestMasterTestsEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    // Checked before the scenario starts, so a missing Python module is reported here and not
    // after minutes of work.
    QVERIFY2(OpenPyxl::available(),
             "python3 with openpyxl is needed (scripts/setup.sh installs python3-openpyxl)");
}

void TestMasterTestsEndToEnd::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = std::make_shared<QueuedDialogs>();
    // The folder is set and created before the start-up, ready for the export that saves into it.
    m_dialogs->folder = m_dir->filePath(QStringLiteral("downloads"));
    QDir().mkpath(m_dialogs->folder);
    auto options = ConsoleDriver::startOptions(m_dir->path(), std::make_shared<MemoryKeyStore>());
    // A local copy lets the lambda hold the shared pointer itself instead of the test object. The
    // factory hands out the same dialogs each time, which the queueing of files depends on.
    const auto dialogs = m_dialogs;
    options.dependencies.fileDialogs = [dialogs] { return dialogs; };
    m_window = QCoro::waitFor(AppStartup::run(options));
    QVERIFY(m_window);
    m_window->resize(1400, 900);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
}

// Runs after a failed test too, where the window may be null. It is deleted here, before the next
// init replaces the folder it used.
void TestMasterTestsEndToEnd::cleanup() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

MasterTestsListPage *TestMasterTestsEndToEnd::openList() {
    // Through the left menu: the "Master tests" group, then its list entry.
    MyLayout *frame = frameOf(*m_window);
    if (!frame)
        return nullptr;
    const QString name = QStringLiteral("Master tests");
    MenuRow *group = nullptr;
    for (auto *row : frame->findChildren<MenuRow *>()) {
        if (row->accessibleName() == name && row->isVisible())
            group = row;
    }
    if (!group)
        return nullptr;
    QTest::mouseClick(group, Qt::LeftButton);
    // The group and its list entry carry the same name, so the entry is the visible row that is
    // not the group. It appears only after the group has opened, hence the polling; returning true
    // right after the click ends the wait, so the entry is clicked once.
    const bool opened = QTest::qWaitFor([&] {
        for (auto *row : frameOf(*m_window)->findChildren<MenuRow *>()) {
            if (row != group && row->accessibleName() == name && row->isVisible()) {
                QTest::mouseClick(row, Qt::LeftButton);
                return true;
            }
        }
        return false;
    });
    // Each way to fail ends in null, which the callers check before they use the page.
    if (!opened || !QTest::qWaitFor([&] { return listOf(*m_window) != nullptr; }, kAnswerMs))
        return nullptr;
    return listOf(*m_window);
}

// The steps form a chain: the three tests created here turn 2500 into 2503, which the page count,
// the searches and the workbook then expect. The exported file in turn is the source of the one
// imported.
void TestMasterTestsEndToEnd::catalogueRoundTrip() {
    MasterTestsListPage *page = openList();
    QVERIFY(page);
    QCOMPARE(m_window->navigation()->current()->path(), QString::fromLatin1(Routes::masterTests));
    MasterTestController *controller = page->controller();
    QTRY_VERIFY_WITH_TIMEOUT(!controller->tests().isEmpty(), kAnswerMs);
    QCOMPARE(controller->totalElements(), qint64(2500));
    CustomPaginatedTable *table = page->table();
    // Ten rows to a page: 2500 tests make 250 pages.
    QCOMPARE(table->pageLabel()->text(), QStringLiteral("Page 1 of 250"));
    QCOMPARE(cellAt(table->view(), 0, 1)->text, QStringLiteral("Glucose (Serum, Routine)"));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("master-tests-e2e-list"), 300);
    // The footer lies under the last row in the real window.
    const int lastRowBottom = table->view()->mapTo(table, QPoint(0, table->view()->height())).y();
    QVERIFY2(
        table->pageLabel()->mapTo(table, QPoint(0, 0)).y() >= lastRowBottom,
        qPrintable(QStringLiteral("table %1 (min %2 hint %3) page %4 (min %5 hfw %6) content %7 viewport %8")
                       .arg(table->height())
                       .arg(table->minimumSizeHint().height())
                       .arg(table->sizeHint().height())
                       .arg(page->height())
                       .arg(page->minimumSizeHint().height())
                       .arg(page->heightForWidth(page->width()))
                       .arg(frameOf(*m_window)->scrollArea()->widget()->height())
                       .arg(frameOf(*m_window)->scrollArea()->viewport()->height())));

    // Page forward through the first server pages and back.
    QStringList seen;
    // Records pages 1 to 4, each before its click; the fifth is added after the loop.
    for (int step = 0; step < 4; ++step) {
        seen << shownNames(table->view());
        QTest::mouseClick(table->forwardButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isLoading(), kAnswerMs);
    }
    QCOMPARE(table->pageLabel()->text(), QStringLiteral("Page 5 of 250"));
    // The server sends 20 tests at a time and the table shows 10. Page 5 needs tests 41 to 50, so
    // three batches, 60 tests, have been loaded.
    QCOMPARE(controller->tests().size(), 60);
    QCOMPARE(shownNames(table->view()).size(), 10);
    seen << shownNames(table->view());
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 50); // fifty different tests
    // No wait is needed going back, since the tests of page 4 are already loaded.
    QTest::mouseClick(table->backButton(), Qt::LeftButton);
    QCOMPARE(table->pageLabel()->text(), QStringLiteral("Page 4 of 250"));

    // Three tests whose names hold "%", "_" and Arabic letters.
    const QStringList created{QStringLiteral("Ratio 50% Screen"), QStringLiteral("Anti_HBs Titre"),
                              QStringLiteral("سكر الدم الصائم")};
    QTest::mouseClick(page->createButton(), Qt::LeftButton);
    QTRY_VERIFY(frameOf(*m_window) && frameOf(*m_window)->findChild<CreateMasterTestPage *>());
    auto *create = frameOf(*m_window)->findChild<CreateMasterTestPage *>();
    QLineEdit *nameEdit = create->nameField()->lineEdit();
    for (const QString &name : created) {
        // The page keeps the last name after saving, so it is emptied before the next is typed.
        nameEdit->clear();
        typeText(nameEdit, name);
        QTest::mouseClick(create->saveButton(), Qt::LeftButton);
        // The message contains the name, so the bar of the test saved before cannot satisfy this
        // wait.
        QVERIFY(snackBarShows(*m_window, name + QStringLiteral(" is added successfully")));
        QTRY_VERIFY(create->saveButton());
        // The page stays with the text.
        QCOMPARE(m_window->navigation()->current()->path(), QString::fromLatin1(Routes::addMasterTest));
        QCOMPARE(nameEdit->text(), name);
    }
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("master-tests-e2e-create"), 200);
    QTest::mouseClick(create->cancelButton(), Qt::LeftButton);
    // Compares with the pointer from the start: cancelling must lead back to the same list page,
    // not to a new one.
    QTRY_COMPARE(listOf(*m_window), page);

    // "%" and "_" match only themselves; Arabic text finds its test.
    for (const QString &name : created) {
        const QString query = name.contains(u'%')   ? QStringLiteral("%")
                              : name.contains(u'_') ? QStringLiteral("_")
                                                    : QStringLiteral("سكر");
        QVERIFY(search(page, query));
        QVERIFY(page->searchedTable()->isVisible());
        QVERIFY(!page->table()->isVisible());
        const auto &found = page->searchField()->controller()->searchedTests();
        // Exactly one result is the proof: taken as an SQL wildcard, "%" would match the whole
        // catalogue and "_" any name with at least one character.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.constFirst().name, name);
        QVERIFY(page->searchedTable()->table());
        QCOMPARE(cellAt(page->searchedTable()->table()->view(), 0, 1)->text, name);
    }
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("master-tests-e2e-search"), 200);
    page->searchField()->field()->clearSearch();
    QTRY_VERIFY(page->table()->isVisible());

    // Switch the first test off, then on; a reload shows what the server kept.
    MyLayout *frame = frameOf(*m_window);
    frame->refresh();
    // A reload drops the batches loaded while paging and starts again with the first 20 tests.
    QTRY_VERIFY_WITH_TIMEOUT(!frame->isRefreshing() && controller->tests().size() == 20, kAnswerMs);
    // 2503 tests at ten to a page need 250 full pages and one more for the last three.
    QTRY_COMPARE(table->pageLabel()->text(), QStringLiteral("Page 1 of 251"));
    // Off comes first because the test starts switched on. The cell must change right after the
    // click, before an answer is awaited, and must still show the value once the reload has
    // replaced it with the server's.
    for (const bool on : {false, true}) {
        clickCell(table->view(), 0, 5);
        QCOMPARE(cellAt(table->view(), 0, 5)->on, on);
        QVERIFY(snackBarShows(*m_window, MasterTestController::updatedMessage));
        // Both rounds expect the same message, so this wait ties the end of the request to the
        // switch just made before the list is reloaded.
        QTRY_VERIFY(!controller->isSwitching(controller->tests().constFirst()));
        frame->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!frame->isRefreshing() && !controller->tests().isEmpty(), kAnswerMs);
        QCOMPARE(cellAt(table->view(), 0, 5)->on, on);
    }

    // Export: the downloads entry ends saved, and the workbook holds the
    // server's tests.
    auto *downloads = ControllerRegistry::instance().find<DownloadsController>();
    QVERIFY(downloads);
    const auto before = downloads->downloads().size();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    QTRY_COMPARE(downloads->downloads().size(), before + 1);
    // The entry is a handle to the running download, so its fields can be polled while the export
    // goes on.
    const DownloadsController::Entry entry = downloads->downloads().constLast();
    QTRY_VERIFY_WITH_TIMEOUT(entry->finished, 60000);
    // Being finished does not mean success: the entry must also carry no failure message and point
    // to a file that exists.
    QVERIFY2(!entry->failedMsg, qPrintable(entry->failedMsg.value_or(QString())));
    QVERIFY(entry->path && QFile::exists(*entry->path));
    // The script prints four lines: the number of tests without the header row, the header, the
    // first test's name and the last three names.
    const QString readBack = OpenPyxl::run(QStringLiteral(R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1], read_only=True).active
rows = list(sheet.iter_rows(values_only=True))
print(len(rows) - 1)
print("|".join(str(v) for v in rows[0]))
print(rows[1][1])
print("|".join(str(r[1]) for r in rows[-3:]))
)PY"),
                                           {*entry->path});
    const QStringList lines = readBack.split(u'\n');
    QCOMPARE(lines.size(), 4);
    // The 2500 demo tests and the three created above.
    QCOMPARE(lines[0], QStringLiteral("2503"));
    QCOMPARE(lines[1], QStringLiteral("id|name|lowest|highest|counter|active"));
    QCOMPARE(lines[2], QStringLiteral("Glucose (Serum, Routine)"));
    QCOMPARE(lines[3], created.join(u'|'));

    // Import: rename the first test and switch it off in the workbook.
    const QString edited = m_dir->filePath(QStringLiteral("edited.xlsx"));
    // The id ties the steps together: the script asserts that the row it edits has it, and after
    // the import the first test must still have it, so the import changed the test and did not add
    // another.
    const QString firstId = controller->tests().constFirst()->id;
    // Columns are found by their header text. "ok" is printed only after the assertion held and
    // the new file was saved, so comparing with it covers the whole script.
    QCOMPARE(OpenPyxl::run(QStringLiteral(R"PY(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
header = [c.value for c in sheet[1]]
row = sheet[2]
assert row[header.index("id")].value == sys.argv[3]
row[header.index("name")].value = "Glucose (Serum, Edited)"
row[header.index("active")].value = 0
book.save(sys.argv[2])
print("ok")
)PY"),
                           {*entry->path, edited, firstId}),
             QStringLiteral("ok"));
    // Queued before the click, because the import asks the dialogs for its file as soon as it
    // starts.
    m_dialogs->files.enqueue(edited);
    QTest::mouseClick(page->importButton(), Qt::LeftButton);
    QVERIFY(snackBarShows(*m_window, MasterTestController::importedMessage));
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isLoading() && !controller->tests().isEmpty(), kAnswerMs);
    // Pages count from 0 here, so the import has brought the table back to the first page.
    QCOMPARE(table->paging().currentPage, 0);
    QCOMPARE(controller->tests().constFirst()->id, firstId);
    QCOMPARE(cellAt(table->view(), 0, 1)->text, QStringLiteral("Glucose (Serum, Edited)"));
    // The 0 written into the active column arrives as a switch that is off.
    QVERIFY(!cellAt(table->view(), 0, 5)->on);
}

void TestMasterTestsEndToEnd::closedWhileRequestRuns() {
    // Leave the list while its first page is on its way, then while a
    // switch and a search are.
    for (int round = 0; round < 3; ++round) {
        MasterTestsListPage *page = openList();
        QVERIFY(page);
        // Round 0 skips this wait and leaves while the first page is loading. Rounds 1 and 2 let
        // the list arrive, then start a switch on the second row or a search that is not awaited,
        // so those requests are the ones still running.
        if (round > 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!page->controller()->tests().isEmpty(), kAnswerMs);
            if (round == 1)
                clickCell(page->table()->view(), 1, 5);
            else
                startDetached(page->searchField()->controller()->searchForTests(QStringLiteral("Glucose")),
                              QStringLiteral("Searching"));
        }
        // The QPointer turns null when the controller is destroyed, which is how the test sees
        // that closing the page has ended its controller.
        QPointer<MasterTestController> controller = page->controller();
        m_window->navigation()->replaceAll(QString::fromLatin1(Routes::dashboard));
        QTRY_VERIFY(!controller);
        // The page's request ended with it.
        QVERIFY(httpSettled());
    }
    QCOMPARE(m_window->navigation()->current()->path(), QString::fromLatin1(Routes::dashboard));
}

QTEST_MAIN(TestMasterTestsEndToEnd)
#include "tst_master_tests_e2e.moc"
