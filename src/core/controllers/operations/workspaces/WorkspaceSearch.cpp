/*
 * Runs text searches against the workspace repository and publishes each change of state through
 * changed(). Every call takes a new number, and an answer is stored only if its number is still
 * the latest.
 */
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

WorkspaceSearch::WorkspaceSearch(std::shared_ptr<SetupWorkspaceRepository> repository, QObject *parent)
    : QObject(parent)
    , m_repository(repository ? std::move(repository) : serviceLocator().get<SetupWorkspaceRepository>()) {}

QCoro::Task<void> WorkspaceSearch::search(QString text) {
    // Raised before the empty-text check, so clearing the text also discards a request still
    // running.
    const auto generation = ++m_generation;
    if (text.isEmpty()) {
        m_searching = false;
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    m_searching = true;
    m_loading = true;
    Q_EMIT changed();

    QPointer<WorkspaceSearch> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->searchWorkspaces(text);
    if (!self || generation != m_generation)
        co_return;
    // A failed search keeps the earlier results.
    if (result.isValue())
        m_results = result.value();
    else
        SnackBarService::showError(result.failure().message);
    m_loading = false;
    Q_EMIT changed();
}

void WorkspaceSearch::clearResults() {
    m_results.clear();
    Q_EMIT changed();
}
