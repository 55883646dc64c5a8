#pragma once

#include "core/controllers/MyController.h"
#include "records/price_list/PriceListModel.h"
#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class PriceListsRepository;

// The state of one price list's details page: the list itself (the very
// record the manage workspace page lists, when it came from there), its test
// prices loaded page after page, the search results, and the branch removal,
// switches and import in flight.
//
// Refresh tags: `testsTag` (the tests pricing table), `activationTag` (the
// switch of every row), `branchesTag` (the branches panel), `dataTag` (the
// list's data panel), `excelTag` (the import button); untagged: the whole
// page body.
class PriceListController : public MyController {
    Q_OBJECT
public:
    static inline const QString testsTag = QStringLiteral("loadingTestsPricingList");
    static inline const QString activationTag = QStringLiteral("changeTestsPricingActivation");
    static inline const QString branchesTag = QStringLiteral("branches");
    static inline const QString dataTag = QStringLiteral("updateSpecificPriceList");
    static inline const QString excelTag = QStringLiteral("excel");

    static inline const QString updatedMessage = QStringLiteral("Updated Successfully");
    static inline const QString deletedMessage = QStringLiteral("Deleted Successfully");
    static inline const QString importedMessage = QStringLiteral("Imported Successfully");
    static constexpr int importFailureSeconds = 10;

    // The four list fields the data panel changes; absent ones keep their value.
    struct ListChanges {
        std::optional<double> active;
        std::optional<bool> mainPriceList;
        std::optional<double> minimumFees;
        std::optional<double> serviceFeesPercent;
    };

    // listId is the page's "priceListId" parameter ("" when absent);
    // priceList the list handed over by the page that opened this one, if
    // any. An absent repository comes from the service registry.
    PriceListController(QString listId, PriceListModelPtr priceList,
                        std::shared_ptr<PriceListsRepository> repository = nullptr,
                        QObject *parent = nullptr);
    ~PriceListController() override;

    const PriceListModelPtr &priceListModel() const { return m_priceList; }
    const QString &listID() const { return m_listId; }
    bool isLoadingPriceList() const { return m_isLoadingPriceList; }
    // Loading the list failed and there is no list to show: the page offers
    // to load it again and keeps every action on the list off.
    bool priceListMissing() const { return !m_priceList && m_loadFailed; }
    const QList<TestPricingDataModelPtr> &testsPricingList() const { return m_tests; }
    // The next page to ask for.
    int page() const { return m_page; }
    bool isLoadingTests() const { return m_isLoadingTests; }
    qint64 totalElements() const { return m_totalElements; }
    bool isSearching() const { return m_isSearching; }
    const QList<TestPricingDataModelPtr> &searchedTests() const { return m_searchedTests; }
    const std::optional<QString> &deletingBranchId() const { return m_deletingBranchId; }
    bool isImporting() const { return m_isImporting; }
    // A row whose activation change the server has not answered yet.
    bool isSwitching(const TestPricingDataModelPtr &row) const;

    QCoro::Task<void> getSpecificPriceList();
    // Appends the next page of test prices. Once something is loaded the
    // page number advances after every answer, an empty one included.
    QCoro::Task<void> getTestsPricingForSpecificPriceList();
    // Empties the loaded test prices and loads them again from page 0.
    QCoro::Task<void> reloadTestsPricing();
    // The frame's refresh: the list, then the test prices from page 0.
    QCoro::Task<void> refreshAll();
    // Loads the list again after a failed first load and, once it is there,
    // its first page of test prices.
    QCoro::Task<void> retryLoading();
    // An empty text leaves search mode without a request.
    QCoro::Task<void> searchForTestInPriceList(QString text);
    QCoro::Task<void> changeTestsPricingActivation(TestPricingDataModelPtr row);
    QCoro::Task<void> deletePriceListBranches(QString branchId);
    void updateModelState(PriceListModelPtr model);
    QCoro::Task<void> updateSpecificPriceList(ListChanges changes);
    QCoro::Task<void> importExcelFile(QString filePath);
    QCoro::Task<void> goToAddNewTestPricing();
    QCoro::Task<void> goToEditTestPricing(TestPricingDataModelPtr row);

private:
    // Not a coroutine: braced lists inside coroutines stop GCC 12.
    void refreshTag(const QString &tag) { refresh(QStringList{tag}); }

    std::shared_ptr<PriceListsRepository> m_repository;
    QString m_listId;
    PriceListModelPtr m_priceList;
    bool m_isLoadingPriceList = false;
    bool m_loadFailed = false;
    QList<TestPricingDataModelPtr> m_tests;
    int m_page = 0;
    bool m_isLoadingTests = false;
    // A page request is on its way (the search has its own).
    bool m_pageInFlight = false;
    qint64 m_totalElements = 0;
    bool m_isSearching = false;
    QList<TestPricingDataModelPtr> m_searchedTests;
    std::optional<QString> m_deletingBranchId;
    bool m_isImporting = false;
    QSet<const TestPricingDataModel *> m_switching;
    // Counts restarts of the paged list, so that a page asked before one is
    // not appended after it.
    int m_listGeneration = 0;
    // Counts searches, so that only the latest one's answer is shown.
    int m_searchGeneration = 0;
};
