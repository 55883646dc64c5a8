/*
 * Pages through the platform's branches, collects picked ids and appends them to a price list
 * record shared with another page. m_page is the next page to ask for and moves on only after a
 * successful answer, so a failed page is asked for again. An empty page sets m_reachedEnd, which
 * stops the loading until loadMore() lifts it. The shared record is changed only after the server
 * has taken a changed copy.
 */
#include "core/controllers/operations/price_list_details/AddBranchesToPriceListController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

AddBranchesToPriceListController::AddBranchesToPriceListController(
    PriceListModelPtr priceList, std::shared_ptr<PriceListsRepository> repository, QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_priceList(priceList ? std::move(priceList) : std::make_shared<PriceListModel>()) {}

AddBranchesToPriceListController::~AddBranchesToPriceListController() = default;

QCoro::Task<void> AddBranchesToPriceListController::getAllPlatformBranches() {
    // A page on its way serves the scroll that asks again.
    if (m_reachedEnd || m_isLoading)
        co_return;
    QPointer<AddBranchesToPriceListController> self(this);
    const auto repository = m_repository;
    const int page = m_page;
    m_isLoading = true;
    refresh();

    const auto result = co_await repository->getAllPlatformBranches(page);
    if (!self)
        co_return;
    m_isLoading = false;
    if (!result.isValue()) {
        refresh();
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    const QList<BranchModelPtr> &loaded = result.value();
    // Judged by the page as received, before the filter below. A page whose branches are all in
    // the list already adds nothing to m_branches, yet does not end the loading.
    m_reachedEnd = loaded.isEmpty();
    for (const BranchModelPtr &branch : loaded) {
        if (branch && !m_priceList->branchesIds.contains(branch->id.value_or(QString())))
            m_branches.append(branch);
    }
    ++m_page;
    refresh();
}

QCoro::Task<void> AddBranchesToPriceListController::loadMore() {
    m_reachedEnd = false;
    return getAllPlatformBranches();
}

void AddBranchesToPriceListController::selectBranch(const QString &id) {
    // removeOne() returns false when the id was not picked, and only then is it added.
    if (!m_selected.removeOne(id))
        m_selected.append(id);
    refresh();
}

QCoro::Task<void> AddBranchesToPriceListController::addBranchToPriceList() {
    // A second press while the save runs would append the same ids twice.
    if (m_isSaving || m_selected.isEmpty())
        co_return;
    QPointer<AddBranchesToPriceListController> self(this);
    const auto repository = m_repository;
    const PriceListModelPtr list = m_priceList;
    // Picks may change during the wait, so the ids and records added afterwards come from this
    // copy and match what was sent.
    const QStringList selected = m_selected;
    m_isSaving = true;
    refresh();

    const QStringList ids = list->branchesIds + selected;
    const PriceListModel changed = list->withBranchesIds(ids);
    const auto result = co_await repository->updateSpecificPriceList(changed);
    if (!self)
        co_return;
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        m_isSaving = false;
        refresh();
        co_return;
    }
    list->branchesIds = ids;
    // The outer loop runs over the picks, so the records follow the picking order, as the ids do:
    // picks 7, 3 with loaded branches 3, 7 append 7 and then 3. An id with no loaded branch adds
    // no record.
    for (const QString &id : selected) {
        for (const BranchModelPtr &branch : std::as_const(m_branches)) {
            if (branch && branch->id.value_or(QString()) == id) {
                list->branches.append(branch);
                break;
            }
        }
    }
    SnackBarService::showSuccess(savedMessage);
    m_isSaving = false;
    refresh();
    // Emitted last, when the record is complete and m_isSaving is down again.
    Q_EMIT saved(list);
}
