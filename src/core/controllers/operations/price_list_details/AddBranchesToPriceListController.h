#pragma once

#include "core/controllers/MyController.h"
#include "records/branch/BranchModel.h"
#include "records/price_list/PriceListModel.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

class PriceListsRepository;

// The state of the branches picker of one price list: the platform's
// branches loaded page after page (those the list already has left out),
// the ids picked in picking order, and the save that appends them to the
// list. Every change is an untagged refresh.
class AddBranchesToPriceListController : public MyController {
    Q_OBJECT
public:
    static inline const QString savedMessage = QStringLiteral("Updated Successfully");

    // priceList is the very record the details page shows; a confirmed save
    // writes the new branches into it. An absent repository comes from the
    // service registry.
    explicit AddBranchesToPriceListController(PriceListModelPtr priceList,
                                              std::shared_ptr<PriceListsRepository> repository = nullptr,
                                              QObject *parent = nullptr);
    ~AddBranchesToPriceListController() override;

    const PriceListModelPtr &priceList() const { return m_priceList; }
    const QList<BranchModelPtr> &branches() const { return m_branches; }
    const QStringList &selectedBranchesIds() const { return m_selected; }
    bool isLoading() const { return m_isLoading; }
    bool reachedEnd() const { return m_reachedEnd; }
    int page() const { return m_page; }
    bool isSaving() const { return m_isSaving; }

    // Loads the next page of platform branches, unless the last one was empty.
    QCoro::Task<void> getAllPlatformBranches();
    // "More?": asks for the next page even after an empty one.
    QCoro::Task<void> loadMore();
    // Picks the id, or unpicks it when it is picked already.
    void selectBranch(const QString &id);
    // Appends the picked ids to the list's ids and saves the list; emits
    // saved() once the server took it.
    QCoro::Task<void> addBranchToPriceList();

Q_SIGNALS:
    void saved(const PriceListModelPtr &priceList);

private:
    std::shared_ptr<PriceListsRepository> m_repository;
    PriceListModelPtr m_priceList;
    QList<BranchModelPtr> m_branches;
    QStringList m_selected;
    bool m_isLoading = false;
    bool m_reachedEnd = false;
    int m_page = 0;
    bool m_isSaving = false;
};
