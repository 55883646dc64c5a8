/*
 * Keeps one price list and its test prices in step with the server, and refreshes the part of the
 * page that each action touches. Changes are sent as copies and written into the shown records
 * only after success, so a failure leaves those as they were. Two counters reject outdated
 * answers: m_listGeneration for the paged rows and m_searchGeneration for the search. After a wait
 * the guarded self pointer is tested before any member is used.
 */
#include "core/controllers/operations/price_list_details/PriceListController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

namespace {

// Not a coroutine: braced lists inside coroutines stop GCC 12.
QueryParams priceListQuery(const QString &id) {
    return {{QStringLiteral("priceListId"), id}};
}

// Builds the record to send without touching the shown one. updateSpecificPriceList() copies the
// same four fields back from it after success, so a field added here has to be added there too.
PriceListModel withListChanges(const PriceListModel &list, const PriceListController::ListChanges &changes) {
    PriceListModel::Changes copy;
    copy.active = changes.active;
    copy.mainPriceList = changes.mainPriceList;
    copy.minimumFees = changes.minimumFees;
    copy.serviceFeesPercent = changes.serviceFeesPercent;
    return list.copyWith(copy);
}

TestPricingDataModel withActive(const TestPricingDataModel &row, double active) {
    TestPricingDataModel::Changes changes;
    changes.active = active;
    return row.copyWith(changes);
}

} // namespace

PriceListController::PriceListController(QString listId, PriceListModelPtr priceList,
                                         std::shared_ptr<PriceListsRepository> repository, QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_listId(std::move(listId))
    , m_priceList(std::move(priceList)) {}

PriceListController::~PriceListController() = default;

// m_switching holds addresses of records, not ids, so the mark belongs to one row object. The same
// test loaded again is another object and is not marked.
bool PriceListController::isSwitching(const TestPricingDataModelPtr &row) const {
    return row && m_switching.contains(row.get());
}

QCoro::Task<void> PriceListController::getSpecificPriceList() {
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    // The id from the constructor is used because m_priceList may still be null here.
    const QString listId = m_listId;
    m_isLoadingPriceList = true;
    refresh();

    const auto result = co_await repository->getSpecificPriceList(listId);
    if (!self)
        co_return;
    if (result.isValue()) {
        // Written into the shown record, so the page below sees it too.
        if (m_priceList)
            *m_priceList = result.value();
        else
            m_priceList = std::make_shared<PriceListModel>(result.value());
        m_loadFailed = false;
    } else {
        // Only the failure is noted; a record that was already there stays in place.
        m_loadFailed = true;
        SnackBarService::showError(result.failure().message);
    }
    m_isLoadingPriceList = false;
    refresh();
}

QCoro::Task<void> PriceListController::getTestsPricingForSpecificPriceList() {
    // The table asks again while a page is on its way: one request serves both.
    if (m_pageInFlight)
        co_return;
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    const QString listId = m_listId;
    const int page = m_page;
    // Remembers which run of the list this request belongs to. Starting the list over raises the
    // number, so an old page that arrives later is dropped instead of being mixed into the new
    // rows.
    const int generation = m_listGeneration;
    m_pageInFlight = true;
    m_isLoadingTests = true;
    refreshTag(testsTag);

    const auto result = co_await repository->getTestsPricingDataForSpecificPriceList(page, listId);
    // An outdated answer must leave m_pageInFlight and m_isLoadingTests alone, since by then they
    // describe the newer run.
    if (!self || generation != m_listGeneration)
        co_return; // the page closed, or the list started over meanwhile
    if (result.isValue()) {
        const auto &[rows, total] = result.value();
        for (const TestPricingDataModel &row : rows)
            m_tests.append(std::make_shared<TestPricingDataModel>(row));
        // Tests all rows held, not the page just received. An empty page after earlier rows still
        // stores the total and moves m_page on, while a list without any rows stays at page 0.
        if (!m_tests.isEmpty()) {
            m_totalElements = total;
            ++m_page;
        }
    } else {
        // m_page has not moved, so the next call asks for the failed page again.
        SnackBarService::showError(result.failure().message);
    }
    m_pageInFlight = false;
    m_isLoadingTests = false;
    refreshTag(testsTag);
}

QCoro::Task<void> PriceListController::reloadTestsPricing() {
    ++m_listGeneration;
    m_tests.clear();
    m_page = 0;
    m_totalElements = 0;
    // Has to drop before the call below, which would otherwise return at once. An older request
    // may still be running, but the raised generation discards its answer.
    m_pageInFlight = false;
    m_isLoadingTests = false;
    return getTestsPricingForSpecificPriceList();
}

// Runs the two loads one after the other: the rows start over only after the record's request has
// ended and priceListMissing() is false.
QCoro::Task<void> PriceListController::refreshAll() {
    QPointer<PriceListController> self(this);
    co_await getSpecificPriceList();
    if (!self || priceListMissing())
        co_return;
    co_await reloadTestsPricing();
}

QCoro::Task<void> PriceListController::retryLoading() {
    if (m_isLoadingPriceList)
        co_return;
    co_await refreshAll();
}

QCoro::Task<void> PriceListController::searchForTestInPriceList(QString text) {
    // Raised before the empty check, so leaving the search also outdates a request on its way: if
    // request 5 is waiting, an empty text makes the number 6 and answer 5 is ignored.
    const int generation = ++m_searchGeneration;
    if (text.isEmpty() || !m_priceList) {
        // Nothing is shown any more: the next typing waits the short time.
        m_searchedTests.clear();
        m_isLoadingTests = false;
        m_isSearching = false;
        refreshTag(testsTag);
        co_return;
    }
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    const QString listId = m_priceList->id.value_or(QString());
    m_isLoadingTests = true;
    m_isSearching = true;
    refreshTag(testsTag);

    const auto result = co_await repository->searchForTestInPriceList(listId, text);
    if (!self || generation != m_searchGeneration)
        co_return; // closed, or a later search (or leaving search mode) took over
    m_isLoadingTests = false;
    if (result.isValue()) {
        m_searchedTests.clear();
        for (const TestPricingDataModel &row : result.value())
            m_searchedTests.append(std::make_shared<TestPricingDataModel>(row));
        refreshTag(testsTag);
    } else {
        // A failure also leaves search mode. Rows found by an earlier search stay in
        // m_searchedTests.
        m_isSearching = false;
        refreshTag(testsTag);
        SnackBarService::showError(result.failure().message);
    }
}

QCoro::Task<void> PriceListController::changeTestsPricingActivation(TestPricingDataModelPtr row) {
    if (!row || m_switching.contains(row.get()))
        co_return;
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    // Only exactly 1 counts as active: 1 becomes 0, and any other value becomes 1.
    const double active = row->active == 1 ? 0 : 1;
    const TestPricingDataModel changed = withActive(*row, active);
    // The raw address works as a key because the coroutine's own row parameter keeps the record
    // alive until the mark is removed, even if the list is cleared meanwhile.
    m_switching.insert(row.get());
    refreshTag(activationTag);

    const auto result = co_await repository->updateTestPricingData(changed);
    if (!self)
        co_return;
    m_switching.remove(row.get());
    if (result.isValue()) {
        // Written into the record itself, so every list that holds this pointer shows the new
        // state.
        row->active = active;
        SnackBarService::showSuccess(
            row->name + QStringLiteral(" ") +
            (active != 1 ? QStringLiteral("Deactivated") : QStringLiteral("Activated:")) +
            QStringLiteral(" Successfully"));
    } else {
        SnackBarService::showError(result.failure().message);
    }
    refreshTag(activationTag);
}

QCoro::Task<void> PriceListController::deletePriceListBranches(QString branchId) {
    if (!m_priceList)
        co_return;
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    // updateModelState() may put another record into m_priceList during the wait; the result
    // belongs to the one the request was built from.
    const PriceListModelPtr list = m_priceList;
    m_deletingBranchId = branchId;
    refreshTag(branchesTag);

    QStringList ids = list->branchesIds;
    ids.removeOne(branchId);
    const PriceListModel changed = list->withBranchesIds(ids);
    const auto result = co_await repository->updateSpecificPriceList(changed);
    if (!self)
        co_return;
    if (result.isValue()) {
        list->branches.removeIf([&](const BranchModelPtr &branch) {
            return branch && branch->id.value_or(QString()) == branchId;
        });
        list->branchesIds = ids;
        SnackBarService::showSuccess(deletedMessage);
    } else {
        SnackBarService::showError(result.failure().message);
    }
    // Reset after a failure too, so the branch does not stay marked as being deleted.
    m_deletingBranchId.reset();
    refreshTag(branchesTag);
}

void PriceListController::updateModelState(PriceListModelPtr model) {
    if (!model)
        return;
    // Swaps the pointer, unlike getSpecificPriceList(), which overwrites the contents of an
    // existing record. Holders of the previous record do not see the new one through it.
    m_priceList = std::move(model);
    refreshTag(branchesTag);
}

QCoro::Task<void> PriceListController::updateSpecificPriceList(ListChanges changes) {
    if (!m_priceList)
        co_return;
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    const PriceListModelPtr list = m_priceList;
    const PriceListModel changed = withListChanges(*list, changes);

    const auto result = co_await repository->updateSpecificPriceList(changed);
    if (!self)
        co_return;
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // Only these four fields are copied back, not the whole record, so branches added or removed
    // during the wait are kept.
    list->mainPriceList = changed.mainPriceList;
    list->active = changed.active;
    list->serviceFeesPercent = changed.serviceFeesPercent;
    list->minimumFees = changed.minimumFees;
    SnackBarService::showSuccess(updatedMessage);
    refreshTag(dataTag);
}

QCoro::Task<void> PriceListController::importExcelFile(QString filePath) {
    if (!m_priceList)
        co_return;
    QPointer<PriceListController> self(this);
    const auto repository = m_repository;
    const QString listId = m_priceList->id.value_or(QString());
    m_isImporting = true;
    refreshTag(excelTag);

    const auto result = co_await repository->importPriceListExcelFile(filePath, listId);
    if (!self)
        co_return;
    m_isImporting = false;
    // A failed import returns before the reset below, so the loaded rows stay on the page.
    if (!result.isValue()) {
        refreshTag(excelTag);
        SnackBarService::showError(result.failure().message, importFailureSeconds);
        co_return;
    }
    SnackBarService::showSuccess(importedMessage);
    // The same reset as in reloadTestsPricing(): rows loaded before the import may no longer match
    // the server, and a page still on its way is discarded by the raised number. A change to one
    // reset has to be made in both.
    ++m_listGeneration;
    m_tests.clear();
    m_page = 0;
    m_totalElements = 0;
    m_pageInFlight = false;
    m_isLoadingTests = false;
    refreshTag(excelTag);
    co_await getTestsPricingForSpecificPriceList();
}

QCoro::Task<void> PriceListController::goToAddNewTestPricing() {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !m_priceList)
        co_return;
    QPointer<PriceListController> self(this);
    const QString address = NavigationService::address(QString::fromLatin1(Routes::addTestPrice),
                                                       priceListQuery(m_priceList->id.value_or(QString())));
    const QVariant result = co_await navigator->push(address);
    if (!self)
        co_return;
    // The opened page may answer with a shared pointer or with a plain model, which is wrapped
    // below. value() gives a null pointer for other content, so a page closed without a result
    // adds nothing.
    TestPricingDataModelPtr created = result.value<TestPricingDataModelPtr>();
    if (!created && result.metaType() == QMetaType::fromType<TestPricingDataModel>())
        created = std::make_shared<TestPricingDataModel>(result.value<TestPricingDataModel>());
    if (!created)
        co_return;
    // The row goes to the end without a new request. With a total of 40 and 10 rows held, the
    // total becomes 41; the number of rows held is the lower bound, so a total of 3 with 5 rows
    // becomes 5.
    m_tests.append(created);
    // The server holds one more: without this the table would not count the
    // new row in its pages.
    m_totalElements = std::max<qint64>(m_totalElements + 1, m_tests.size());
    refreshTag(testsTag);
}

QCoro::Task<void> PriceListController::goToEditTestPricing(TestPricingDataModelPtr row) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !row)
        co_return;
    QPointer<PriceListController> self(this);
    const QString address = QString::fromLatin1(Routes::editTestPrice);
    // The variant carries the shared pointer, so the edit page works on this very record. No
    // result is read back: the refresh after the wait shows whatever was written into it.
    const QVariant argument = QVariant::fromValue(row);
    co_await navigator->push(address, argument);
    if (!self)
        co_return;
    refreshTag(testsTag);
}
