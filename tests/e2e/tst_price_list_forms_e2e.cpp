// The price list and test price forms through the console's real window
// against txp-server: a price list created for a demo workspace with two of
// its branches is in the workspace's lists; a test found by the catalogue
// search is priced in it, a duration of 3.5 days is refused without a
// request, and the price is edited, the row in hand and the server's page
// both showing the new values.
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/PageStackView.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/views/master_tests/SearchTestsField.h"
#include "ui/views/master_tests/SearchedTestsTable.h"
#include "ui/views/operations/forms/FormSaveButton.h"
#include "ui/views/operations/price_list_forms/AddTestPricingToPriceListPage.h"
#include "ui/views/operations/price_list_forms/CreatePriceListPage.h"
#include "ui/views/operations/price_list_forms/EditTestPricingDataPage.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>

using ConsoleDriver::kAdministrator;

namespace {

// An upper bound, not a delay: the waits that use it end as soon as their condition holds, so only
// a failing run spends the full ten seconds.
constexpr int kServerAnswerMs = 10000;

template <typename T> T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Clears the field first because keys are typed into whatever it already holds. The edit form
// opens with "399.0" as the price, so typing 450.5 without the clear would leave "399.0450.5".
void type(MyTextFormField *field, const QString &text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

// Clicks the first chip whose text equals the label exactly and stops there. A label with no chip
// gives false, so the caller's QVERIFY fails at the tap and not later on a missing branch id.
bool tap(MyChipSelectorField *selector, const QString &label) {
    for (MyChip *chip : selector->chips()) {
        if (chip->text() == label) {
            QTest::mouseClick(chip, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace

// The slots run in the order declared here and share one window and one signed-in session. The
// first test leaves its list in m_list, the second prices a test in that list and leaves the row
// in m_row, and the third edits that row. Each later test therefore begins by verifying what it
// inherits, and cannot pass when run alone.
class TestPriceListFormsEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void priceListCreatedWithTwoBranches();
    void testPricedFromTheCatalogue();
    void testPriceEdited();

private:
    // Opens the address and returns the page's widget, or null when the window has no frame or the
    // frame holds no such page. The result and the closed flag are reset before navigating, so
    // that saved() waits for this page to close and is not satisfied by the one before it.
    template <typename Page> Page *open(const QString &address, const QVariant &argument = {}) {
        *m_result = QVariant();
        *m_closed = false;
        PageEntry *entry = m_window->navigation()->open(address, argument);
        // The handler captures copies of the shared pointers, so the two values it writes to live
        // at least as long as the connection.
        connect(entry, &PageEntry::closed, this,
                [result = m_result, closed = m_closed](const QVariant &value) {
                    *result = value;
                    *closed = true;
                });
        // Runs the event loop for a moment before the single lookup below. There is no retry: a
        // page that is not in the frame by then comes back as null.
        QTest::qWait(50);
        MyLayout *frame = ConsoleDriver::frameOf(*m_window);
        return frame ? frame->findChild<Page *>() : nullptr;
    }
    // Waits for the page opened last to close; m_result is worth reading only after this returned
    // true. On a timeout it prints the paths of the open pages, which shows whether the form is
    // still there or another page came up.
    bool saved() {
        if (QTest::qWaitFor([this] { return *m_closed; }, kServerAnswerMs))
            return true;
        QStringList paths;
        for (const PageEntry *entry : m_window->navigation()->stack())
            paths << entry->path();
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QStringLiteral("The form did not close; pages: ") + paths.join(QLatin1String(", "))));
        return false;
    }
    std::shared_ptr<PriceListsRepository> priceLists() {
        return serviceLocator().get<PriceListsRepository>();
    }
    // The test prices of the list as the details page reads them.
    QList<TestPricingDataModel> pricesOf(const QString &listId) {
        // A failed request also ends as an empty list, so the checks for exactly one price cover
        // the success of the request as well.
        const auto page = await(priceLists()->getTestsPricingDataForSpecificPriceList(0, listId));
        return page.isValue() ? page.value().first : QList<TestPricingDataModel>();
    }

    std::unique_ptr<ServerProcess> m_server;
    QTemporaryDir m_dir;
    // Turns null when the window is deleted, so the delete in cleanupTestCase is harmless even if
    // start-up never produced a window.
    QPointer<MyApp> m_window;
    std::shared_ptr<QVariant> m_result = std::make_shared<QVariant>();
    std::shared_ptr<bool> m_closed = std::make_shared<bool>(false);
    PriceListModelPtr m_list;
    // The edit page receives this same pointer, and the last test expects the new values in the
    // object it points to.
    TestPricingDataModelPtr m_row;
};

void TestPriceListFormsEndToEnd::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    m_window = QCoro::waitFor(
        AppStartup::run(ConsoleDriver::startOptions(m_dir.path(), std::make_shared<MemoryKeyStore>())));
    QVERIFY(m_window);
    m_window->resize(1400, 900);
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
}

void TestPriceListFormsEndToEnd::cleanupTestCase() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

void TestPriceListFormsEndToEnd::priceListCreatedWithTwoBranches() {
    // A demo workspace with at least two branches, as its page holds it.
    auto workspaces = serviceLocator().get<SetupWorkspaceRepository>();
    const auto listing = await(workspaces->getWorkspaces(0, 55));
    QVERIFY(listing.isValue());
    WorkspaceModelPtr workspace;
    for (const WorkspaceWrapper &row : listing.value().first) {
        // Asks for the branches of one workspace after another and stops at the first with two or
        // more: with counts of 1, 0 and 3 the third is taken. A failed branches request only moves
        // the search on to the next workspace.
        const auto branches = await(workspaces->getBranches(*row.workSpace->id));
        if (branches.isValue() && branches.value().size() >= 2) {
            workspace = row.workSpace;
            // The branches come from a separate request, and the form is handed the workspace as
            // its argument, so they are put into the model before the page opens.
            workspace->branches = branches.value();
            break;
        }
    }
    QVERIFY(workspace);
    const BranchModelPtr first = workspace->branches.at(0);
    const BranchModelPtr second = workspace->branches.at(1);

    const QString address = NavigationService::address(
        QStringLiteral("/operations/workspaces/manage_workspace/create_price_list"),
        {{QStringLiteral("workspaceId"), *workspace->id}});
    auto *page = open<CreatePriceListPage>(address, QVariant::fromValue(workspace));
    QVERIFY(page);
    type(page->field(CreatePriceListController::nameField), QStringLiteral("E2E list"));
    type(page->field(CreatePriceListController::serviceFeesField), QStringLiteral("0.2"));
    type(page->field(CreatePriceListController::minimumFeesField), QStringLiteral("15"));
    // The second branch is tapped before the first on purpose, so that the order of the taps
    // differs from the order of the workspace's branches.
    QVERIFY(tap(page->branchesSelector(), second->name));
    QVERIFY(tap(page->branchesSelector(), first->name));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("price-list-forms-e2e-create"));
    QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
    QVERIFY(saved());
    m_list = m_result->value<PriceListModelPtr>();
    QVERIFY(m_list && m_list->id);
    // The returned model keeps the order of the taps, second then first.
    QCOMPARE(m_list->branchesIds, (QStringList{*second->id, *first->id}));

    const auto lists = await(priceLists()->getPriceListForWorkspace(*workspace->id));
    QVERIFY(lists.isValue());
    // Looked up by id, since another list could carry the same name.
    const auto stored = std::find_if(lists.value().cbegin(), lists.value().cend(),
                                     [this](const PriceListModel &list) { return list.id == m_list->id; });
    QVERIFY(stored != lists.value().cend());
    QCOMPARE(stored->name, QStringLiteral("E2E list"));
    QCOMPARE(stored->serviceFeesPercent, 0.2);
    QCOMPARE(stored->minimumFees, 15.0);
    // The test enters neither of these on the form: the new list is stored as not the main one,
    // with active at 1.0.
    QVERIFY(!stored->mainPriceList);
    QCOMPARE(stored->active, 1.0);
    // No order is expected of the ids the server returns, so both sides are sorted before they are
    // compared.
    QStringList ids = stored->branchesIds;
    ids.sort();
    QStringList expected{*first->id, *second->id};
    expected.sort();
    QCOMPARE(ids, expected);
}

void TestPriceListFormsEndToEnd::testPricedFromTheCatalogue() {
    QVERIFY(m_list);
    const QString address = NavigationService::address(
        QStringLiteral("/operations/workspaces/manage_workspace/price_list_details/add_test_price"),
        {{QStringLiteral("priceListId"), *m_list->id}});
    auto *page = open<AddTestPricingToPriceListPage>(address);
    QVERIFY(page);
    QTest::keyClicks(page->searchField()->field(), QStringLiteral("CBC"));
    QVERIFY(QTest::qWaitFor([&] { return page->resultsTable()->table() != nullptr; }, kServerAnswerMs));
    const QList<MasterTestModel> &found = page->searchField()->controller()->searchedTests();
    // Demo tests are named after the analyte, the specimen and the method.
    const auto cbc = std::find_if(found.cbegin(), found.cend(), [](const MasterTestModel &test) {
        return test.name.startsWith(QLatin1String("CBC"));
    });
    QVERIFY(cbc != found.cend());
    // Copied before "Add" is pressed: found refers to the controller's own list, and a change to
    // that list could leave the iterator dangling.
    const QString testId = cbc->id;
    const QString testName = cbc->name;
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("price-list-forms-e2e-search"));
    // The row's "Add" button, pressed as the table's delegate takes it.
    page->resultsTable()->cellsOf(*cbc).constLast().onPressed();
    QVERIFY(QTest::qWaitFor([&] { return page->pickedArea()->isVisible(); }, kServerAnswerMs));
    QCOMPARE(page->pickedTestLines().constFirst(), testName);

    type(page->field(TestPricingController::priceField), QStringLiteral("399"));
    type(page->field(TestPricingController::commissionField), QStringLiteral("0.3"));
    type(page->field(TestPricingController::fixedFeesField), QStringLiteral("27"));
    type(page->field(TestPricingController::durationField), QStringLiteral("3.5"));
    QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so a fixed pause gives an unwanted
    // request time to reach the server before the checks below look for its effects.
    QTest::qWait(200);
    QCOMPARE(page->field(TestPricingController::durationField)->message(),
             QStringLiteral("Please enter a whole number of days"));
    QVERIFY(!*m_closed);
    QVERIFY(pricesOf(*m_list->id).isEmpty());

    type(page->field(TestPricingController::durationField), QStringLiteral("3"));
    type(page->field(TestPricingController::instructionsField), QStringLiteral("Fasting 8 hours"));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("price-list-forms-e2e-add"));
    // Pressed twice: one price.
    QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
    // Nothing is awaited between the two clicks, so the second comes before the test has seen the
    // first save finish. The single price counted below shows that it added nothing.
    QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
    QVERIFY(saved());
    m_row = m_result->value<TestPricingDataModelPtr>();
    QVERIFY(m_row);
    QCOMPARE(m_row->id.testId, testId);
    QCOMPARE(m_row->price, 399.0);
    QCOMPARE(m_row->duration, qint64(3));

    const QList<TestPricingDataModel> prices = pricesOf(*m_list->id);
    QCOMPARE(prices.size(), 1);
    // A price is identified by its list and its test together.
    QCOMPARE(prices.first().id, (Id{*m_list->id, testId}));
    QCOMPARE(prices.first().commissionFies, 0.3);
    QCOMPARE(prices.first().fixedFies, 27.0);
    QCOMPARE(prices.first().instructions, QStringLiteral("Fasting 8 hours"));
    QCOMPARE(prices.first().active, 1.0);
}

void TestPriceListFormsEndToEnd::testPriceEdited() {
    QVERIFY(m_row);
    const QString address =
        QStringLiteral("/operations/workspaces/manage_workspace/price_list_details/edit_test_price");
    auto *page = open<EditTestPricingDataPage>(address, QVariant::fromValue(m_row));
    QVERIFY(page);
    // The price was typed as "399" but is held as a floating-point number, and the form shows it
    // with one decimal.
    QCOMPARE(page->field(TestPricingController::priceField)->lineEdit()->text(), QStringLiteral("399.0"));
    type(page->field(TestPricingController::priceField), QStringLiteral("450.5"));
    type(page->field(TestPricingController::durationField), QStringLiteral("5"));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("price-list-forms-e2e-edit"));
    QTest::mouseClick(page->saveControl()->button(), Qt::LeftButton);
    QVERIFY(saved());
    // Unlike the add form, the edit form closes without a value, so the outcome is read from m_row
    // and from the server.
    QVERIFY(!m_result->isValid());
    QCOMPARE(m_row->price, 450.5);
    QCOMPARE(m_row->duration, qint64(5));

    const QList<TestPricingDataModel> prices = pricesOf(*m_list->id);
    // Still one price: the edit changed the stored one and did not add another.
    QCOMPARE(prices.size(), 1);
    QCOMPARE(prices.first().price, 450.5);
    QCOMPARE(prices.first().duration, qint64(5));
    // The instructions were not touched on the form and must survive the save.
    QCOMPARE(prices.first().instructions, QStringLiteral("Fasting 8 hours"));
}

QTEST_MAIN(TestPriceListFormsEndToEnd)
#include "tst_price_list_forms_e2e.moc"
