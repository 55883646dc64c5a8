/*
 * Keeps one growing list of workspaces, loaded page by page, and lets the user switch their
 * activation and verification, search them and open their pages. getWorkspaces() appends the next
 * page, and m_loadedIds keeps rows that arrive twice from being listed twice. reload() starts over
 * and outdates a request still running by raising m_listGeneration. Searching is left to a child
 * WorkspaceSearch, whose changes are passed on as searchTag refreshes.
 */
#include "core/controllers/operations/workspaces/WorkspacesController.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

#include <cmath>

namespace {

// A null workspace and one without an id both give an empty string, so callers that need the
// object check the pointer as well.
QString idOf(const WorkspaceModelPtr &workspace) {
    return workspace ? workspace->id.value_or(QString()) : QString();
}

} // namespace

WorkspacesController::WorkspacesController(std::shared_ptr<SetupWorkspaceRepository> repository,
                                           QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_search(new WorkspaceSearch(m_repository, this)) {
    connect(m_search, &WorkspaceSearch::changed, this, [this] { refresh({searchTag}); });
}

// Adds five percent, rounded up, to the visible rows: 50 rows give 50 + 3 = 53, unless
// smallestPageSize is larger.
int WorkspacesController::pageSizeFor(int rowsPerPage) {
    const int size = rowsPerPage + static_cast<int>(std::ceil(rowsPerPage * 0.05));
    return std::max(size, smallestPageSize);
}

int WorkspacesController::verifyValueFor(double verified) {
    return verified == 1 ? 0 : 1;
}

// Only 1 counts as active, so 1 gives 0 and any other value gives 1.
qint64 WorkspacesController::activationValueFor(qint64 active) {
    return active == 1 ? 0 : 1;
}

// Repeated calls do nothing, so showing the page again does not load another page of rows.
void WorkspacesController::onInit() {
    if (m_started)
        return;
    m_started = true;
    startDetached(getWorkspaces(), QStringLiteral("Loading workspaces"));
}

QCoro::Task<void> WorkspacesController::getWorkspaces() {
    if (m_loading)
        co_return;
    setLoading(true);
    // Remembered before the wait, because reload() can empty the list during the request. An
    // outdated answer returns without lowering the loading flag, which then belongs to the newer
    // load.
    const auto generation = m_listGeneration;

    QPointer<WorkspacesController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->getWorkspaces(m_currentPage, m_pageSize);
    if (!self || generation != m_listGeneration)
        co_return;
    if (result.isValue()) {
        const auto &[rows, total] = result.value();
        // An empty page leaves the number alone, so a later call asks for it again and finds rows
        // added since.
        if (!rows.isEmpty())
            ++m_currentPage;
        append(rows);
        m_totalCount = total;
    } else {
        SnackBarService::showError(result.failure().message);
    }
    setLoading(false);
}

QCoro::Task<void> WorkspacesController::reload() {
    ++m_listGeneration;
    // Lowered by hand, because getWorkspaces() returns at once while the flag is up and the
    // outdated load will not lower it.
    m_loading = false;
    m_currentPage = 0;
    m_workspaces.clear();
    m_loadedIds.clear();
    refresh({workspacesTag});
    co_await getWorkspaces();
}

void WorkspacesController::onChangePageSize(int rowsPerPage) {
    m_pageSize = pageSizeFor(rowsPerPage);
    // Translates the rows already loaded into pages of the new size. With 60 rows and a size of 25
    // the next page is 2, which starts at row 50; append() skips the ten rows that repeat.
    m_currentPage = static_cast<int>(m_workspaces.size()) / m_pageSize;
}

// Skips rows without a workspace and rows whose id is already listed. Rows with an empty id cannot
// be compared, so they are kept.
void WorkspacesController::append(const QList<WorkspaceWrapper> &rows) {
    for (const auto &row : rows) {
        const auto id = idOf(row.workSpace);
        if (!row.workSpace || (!id.isEmpty() && m_loadedIds.contains(id)))
            continue;
        if (!id.isEmpty())
            m_loadedIds.insert(id);
        m_workspaces.append(row);
    }
}

void WorkspacesController::setLoading(bool loading) {
    m_loading = loading;
    refresh({workspacesTag});
}

QCoro::Task<void> WorkspacesController::searchForWorkspaces(QString text) {
    const QPointer<WorkspaceSearch> search(m_search);
    co_await search->search(text);
}

// Changes the record before the request, since that record is what is sent, and the table shows
// the new value at once. The old value is kept for a refusal.
QCoro::Task<void> WorkspacesController::changeWorkspaceActivationValue(WorkspaceModelPtr workspace) {
    const auto id = idOf(workspace);
    if (!workspace || m_activationBusy.contains(id))
        co_return;
    m_activationBusy.insert(id);
    const auto oldValue = workspace->active;
    workspace->active = activationValueFor(oldValue);
    refresh({workspacesTag});

    QPointer<WorkspacesController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->updateWorkspaceActivation(workspace);
    // The record may be shown elsewhere too: a refused change goes back even
    // when this page has closed.
    if (result.isFailure())
        workspace->active = oldValue;
    if (!self)
        co_return;
    if (result.isFailure())
        SnackBarService::showError(result.failure().message);
    else
        SnackBarService::showSuccess(QStringLiteral("Updated successfully"));
    m_activationBusy.remove(id);
    refresh({workspacesTag});
}

// Unlike the activation switch, this one waits: the record keeps its old value until the server
// accepts, so a failure needs no undoing.
QCoro::Task<void> WorkspacesController::updateWorkspaceVerify(WorkspaceModelPtr workspace) {
    const auto id = idOf(workspace);
    if (!workspace || m_verifyBusy.contains(id))
        co_return;
    m_verifyBusy.insert(id);
    const int value = verifyValueFor(workspace->verified);
    refresh({workspacesTag});

    QPointer<WorkspacesController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->updateWorkspaceVerify(value == 1, id);
    // Comes before the guard because the coroutine holds the record itself; an accepted change
    // reaches it even if this page has closed.
    if (result.isValue())
        workspace->verified = value;
    if (!self)
        co_return;
    if (result.isValue()) {
        const auto state = value == 1 ? QStringLiteral("Verified") : QStringLiteral("Unverified");
        SnackBarService::showSuccess(workspace->name + QStringLiteral(" has been ") + state +
                                     QStringLiteral(" Successfully"));
    } else {
        SnackBarService::showError(result.failure().message);
    }
    m_verifyBusy.remove(id);
    refresh({workspacesTag});
}

QCoro::Task<void> WorkspacesController::goToCreateWorkSpace() {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator)
        co_return;
    QPointer<WorkspacesController> self(this);
    const QPointer<NavigationService> guardedNavigator(navigator);
    const auto result = co_await guardedNavigator->push(QString::fromLatin1(Routes::addWorkspace));
    if (!self)
        co_return;
    // Closing the page without a workspace gives a null pointer, and no row is added.
    const auto created = result.value<WorkspaceModelPtr>();
    if (!created)
        co_return;
    WorkspaceWrapper row;
    row.workSpace = created;
    // Appended even if its id came already: the create page gave it back.
    if (const auto id = idOf(created); !id.isEmpty())
        m_loadedIds.insert(id);
    m_workspaces.append(row);
    refresh({workspacesTag});
}

// With a row given, the page can show its workspace without fetching it; without one it gets an
// empty argument and has to load by the id in the address.
void WorkspacesController::goToManageWorkspace(const QString &workspaceId,
                                               const std::optional<WorkspaceWrapper> &row) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator)
        return;
    const QueryParams query{{QStringLiteral("workspaceId"), workspaceId}};
    const auto address = NavigationService::address(QString::fromLatin1(Routes::manageWorkspace), query);
    navigator->open(address, row ? QVariant::fromValue(*row) : QVariant());
}

// The empty search turns search mode off without a request and outdates one still running, so the
// full table is back when the user returns.
void WorkspacesController::goToManageWorkspaceFromSearch(const QString &workspaceId) {
    m_search->clearResults();
    startDetached(m_search->search(QString()), QStringLiteral("Leaving the workspace search"));
    goToManageWorkspace(workspaceId);
}
