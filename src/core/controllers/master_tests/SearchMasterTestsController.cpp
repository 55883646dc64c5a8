/*
 * Runs a catalogue search as a coroutine and publishes its state by refreshing one tag. Every call
 * takes a new number from m_searchCount, and an answer is applied only while its number is still
 * the latest, so overlapping requests may finish in any order.
 */
#include "core/controllers/master_tests/SearchMasterTestsController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

SearchMasterTestsController::SearchMasterTestsController(std::shared_ptr<MasterTestRepository> repository,
                                                         QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository))) {}

SearchMasterTestsController::~SearchMasterTestsController() = default;

QCoro::Task<void> SearchMasterTestsController::searchForTests(QString text) {
    // Counted before the empty check, so ending the search also outdates a pending request: if
    // search 3 is waiting, an empty text makes the count 4 and answer 3 is dropped.
    const int search = ++m_searchCount;
    if (text.isEmpty()) {
        m_isSearching = false;
        m_isLoading = false;
        refreshTag(listTag);
        co_return;
    }
    QPointer<SearchMasterTestsController> self(this);
    const auto repository = m_repository;
    m_isSearching = true;
    m_isLoading = true;
    refreshTag(listTag);

    const auto result = co_await repository->searchForTests(text);
    if (!self || search != m_searchCount)
        co_return; // closed, or a later search (or the end of searching) replaced this one
    m_isLoading = false;
    // A failed search keeps the tests found before it.
    if (result.isValue())
        m_searchedTests = result.value();
    refreshTag(listTag);
    if (!result.isValue())
        SnackBarService::showError(result.failure().message);
}

void SearchMasterTestsController::clearResults() {
    m_searchedTests.clear();
    refreshTag(listTag);
}
