/*
 * Lets somebody choose workspaces, and branches within them, as the responsibilities of a platform
 * user. Fetched pages collect in m_loaded, the rows to display in m_ordered with the chosen ones
 * first, and the choice itself in m_picked. onInit() loads a page and then has sortWorkspaces()
 * build the order; once that is done, later pages are added at the end by fillSortedList().
 * Picking a workspace fetches its branches if it has none, moves it to the top and takes all its
 * branches, which selectBranchInRes() then switches one by one until submitBranches() ends the
 * branch choice.
 */
#include "core/controllers/platform_users/ResponsibilitiesPickerController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/services/SnackBarService.h"
#include "records/user/UserTypeModel.h"

#include <QPointer>

#include <vector>

namespace {

QStringList branchIds(const WorkspaceModel &workspace) {
    QStringList ids;
    for (const auto &branch : workspace.branches) {
        if (branch)
            ids << branch->id.value_or(QString());
    }
    return ids;
}

} // namespace

ResponsibilitiesPickerController::ResponsibilitiesPickerController(
    ResponsibilityPickerArguments arguments, std::shared_ptr<SetupWorkspaceRepository> repository,
    QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_userType(std::move(arguments.type))
    , m_initial(arguments.responsibilities)
    , m_search(new WorkspaceSearch(m_repository, this))
    // Picked from the start: an assignment before the first page arrives
    // gives back what the form had, not an empty list.
    , m_picked(std::move(arguments.responsibilities)) {
    // The search results live in the search object, so each change there has to redraw the
    // sections built from this controller.
    connect(m_search, &WorkspaceSearch::changed, this, [this] { refresh(); });
}

bool ResponsibilitiesPickerController::isSelectable(const WorkspaceModel &workspace) {
    return workspace.active == 1;
}

// Administrators and super administrators get whole workspaces; a type such as DELIVERY also
// chooses among the branches.
bool ResponsibilitiesPickerController::picksBranches() const {
    return m_userType != UserTypeModel::admin().type && m_userType != UserTypeModel::superAdmin().type;
}

QCoro::Task<void> ResponsibilitiesPickerController::onInit() {
    QPointer<ResponsibilitiesPickerController> self(this);
    // The page comes first, so that sortWorkspaces() finds chosen workspaces among the loaded rows
    // and fetches only the rest one by one.
    co_await getWorkspaces();
    if (!self)
        co_return;
    const auto initial = m_initial;
    co_await sortWorkspaces(initial);
}

QCoro::Task<void> ResponsibilitiesPickerController::getWorkspaces() {
    // Two runs at once would ask for the same page number and append its rows twice.
    if (m_loading)
        co_return;
    m_loading = true;
    refresh();
    QPointer<ResponsibilitiesPickerController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->getWorkspaces(m_nextPage, kPageSize);
    if (!self)
        co_return;
    if (result.isValue()) {
        const auto &answer = result.value();
        const QList<WorkspaceWrapper> &page = answer.first;
        // An empty page does not advance the number: if page 2 comes back empty, the next call
        // asks for page 2 again and finds rows added since. A failure leaves the number alone too,
        // so calling again is a retry.
        if (!page.isEmpty())
            ++m_nextPage;
        m_total = answer.second;
        m_loaded.append(page);
        fillSortedList(page);
    } else {
        SnackBarService::showError(result.failure().message);
    }
    m_loading = false;
    refresh();
}

void ResponsibilitiesPickerController::fillSortedList(const QList<WorkspaceWrapper> &page) {
    // Until the first sort is done the rows only wait in m_loaded, from where sortWorkspaces()
    // takes them, so they cannot get ahead of the chosen ones.
    if (!m_sorted)
        return;
    // A chosen workspace fetched alone (or picked from the search) is
    // already among the rows when its page arrives.
    for (const auto &wrapper : page) {
        if (wrapper.workSpace && !isOrdered(idOf(*wrapper.workSpace)))
            m_ordered.append(wrapper.workSpace);
    }
}

// Puts the chosen workspaces first, in the order given, and the other loaded ones after them. With
// 1, 2 and 3 loaded and 3 and 9 chosen, 9 is fetched alone and the order is 3, 9, 1, 2. The list
// is taken by value because it has to last through the waits.
QCoro::Task<void>
ResponsibilitiesPickerController::sortWorkspaces(QList<PlatformUserResponsibility> responsibilities) {
    m_ordered.clear();
    m_sorting = true;
    refresh();
    QPointer<ResponsibilitiesPickerController> self(this);
    const auto repository = m_repository;
    QStringList chosenIds;
    for (const auto &responsibility : responsibilities) {
        const QString id = responsibility.workspaceId;
        chosenIds << id;
        // The same workspace named twice gets one row.
        if (isOrdered(id))
            continue;
        if (const auto workspace = loadedWorkspace(id)) {
            m_ordered.append(workspace);
            continue;
        }
        // Waits for each answer before asking for the next, which keeps the rows in the order of
        // the responsibilities.
        const auto result = co_await repository->getSpecificWorkspaceWithAnalytics(id);
        if (!self)
            co_return;
        // A workspace that cannot be fetched is left out quietly.
        if (result.isValue() && result.value().workSpace && !isOrdered(id))
            m_ordered.append(result.value().workSpace);
    }
    // Runs after the last wait, so it also takes in pages that arrived while the chosen workspaces
    // were being fetched.
    for (const auto &wrapper : std::as_const(m_loaded)) {
        if (wrapper.workSpace && !chosenIds.contains(idOf(*wrapper.workSpace)) &&
            !isOrdered(idOf(*wrapper.workSpace)))
            m_ordered.append(wrapper.workSpace);
    }
    m_sorting = false;
    m_sorted = true;
    refresh();
}

bool ResponsibilitiesPickerController::isWorkspacePicked(const QString &workspaceId) const {
    for (const auto &responsibility : m_picked) {
        if (responsibility.workspaceId == workspaceId)
            return true;
    }
    return false;
}

QCoro::Task<void> ResponsibilitiesPickerController::pickResponsibility(WorkspaceModelPtr workspace) {
    if (!workspace)
        co_return;
    // A tap on a picked workspace takes it back. This comes before the active test, so an inactive
    // workspace picked earlier can still be removed, though not picked again.
    if (isWorkspacePicked(idOf(*workspace))) {
        unSelectResponsibility(idOf(*workspace));
        co_return;
    }
    if (!isSelectable(*workspace))
        co_return;
    // Marks the workspace whose branches are being chosen. It is set before the branches load, so
    // currentRes() stays null until the pick below is added.
    if (m_userType != UserTypeModel::admin().type)
        m_current = workspace;
    co_await selectResponsibility(workspace);
}

QCoro::Task<void> ResponsibilitiesPickerController::selectResponsibility(WorkspaceModelPtr workspace) {
    if (!workspace || isWorkspacePicked(idOf(*workspace)))
        co_return;
    QPointer<ResponsibilitiesPickerController> self(this);
    // Branches already in the record are used as they are, without another request.
    if (workspace->branches.isEmpty()) {
        co_await getBranchesForWorkspace(workspace);
        if (!self)
            co_return;
        // Picked by another tap while the branches loaded.
        if (isWorkspacePicked(idOf(*workspace)))
            co_return;
    }
    moveToTop(workspace);
    // Starts with all branches chosen: a workspace with branches 4 and 5 is picked with both, and
    // selectBranchInRes() takes away what is not wanted.
    m_picked.append(PlatformUserResponsibility{idOf(*workspace), branchIds(*workspace)});
    refresh();
}

// Only the choice is dropped. The row keeps its place in m_ordered, so the list does not jump
// under the user.
void ResponsibilitiesPickerController::unSelectResponsibility(const QString &workspaceId) {
    m_picked.removeIf([&workspaceId](const PlatformUserResponsibility &responsibility) {
        return responsibility.workspaceId == workspaceId;
    });
    refresh();
}

QCoro::Task<void> ResponsibilitiesPickerController::selectAll(bool selected,
                                                              QList<WorkspaceModelPtr> workspaces) {
    // Taking back goes by id alone, so inactive workspaces are dropped as well, while selecting
    // passes over them.
    if (!selected) {
        for (const auto &workspace : workspaces) {
            if (workspace)
                unSelectResponsibility(idOf(*workspace));
        }
        co_return;
    }
    // Tasks start at once; waiting for them one after the other lets them
    // all run side by side.
    std::vector<QCoro::Task<void>> selections;
    // A workspace whose branches are known is finished inside this loop, each one moving above the
    // one before: 1, 2, 3 end up as 3, 2, 1. The others move up as their branches arrive.
    for (const auto &workspace : workspaces) {
        if (workspace && isSelectable(*workspace))
            selections.push_back(selectResponsibility(workspace));
    }
    for (auto &selection : selections)
        co_await selection;
}

// The workspace must not be null. The branches are written into the shared record, so every list
// holding that record has them and the next pick needs no request.
QCoro::Task<void> ResponsibilitiesPickerController::getBranchesForWorkspace(WorkspaceModelPtr workspace) {
    // A count and not a flag, because selectAll() can start several loads: after three starts, the
    // first two answers must not end the progress display.
    ++m_branchLoads;
    refresh({branchesTag});
    QPointer<ResponsibilitiesPickerController> self(this);
    const auto repository = m_repository;
    const auto result = co_await repository->getBranches(idOf(*workspace));
    if (!self)
        co_return;
    if (result.isValue())
        workspace->branches = result.value();
    else
        SnackBarService::showError(result.failure().message);
    --m_branchLoads;
    refresh({branchesTag});
}

// Shares the lookup with the changing version but hands out a const pointer. It points into
// m_picked, so it must not be kept across a change of that list.
const PlatformUserResponsibility *ResponsibilitiesPickerController::currentRes() const {
    return const_cast<ResponsibilitiesPickerController *>(this)->currentResponsibility();
}

// Null when no workspace is having its branches chosen, and also when that workspace is not picked
// yet or no longer.
PlatformUserResponsibility *ResponsibilitiesPickerController::currentResponsibility() {
    if (!m_current)
        return nullptr;
    for (auto &responsibility : m_picked) {
        if (responsibility.workspaceId == idOf(*m_current))
            return &responsibility;
    }
    return nullptr;
}

// Looks through all picked workspaces, not only the current one.
bool ResponsibilitiesPickerController::isBranchesPicked(const QString &branchId) const {
    for (const auto &responsibility : m_picked) {
        if (responsibility.branchId.contains(branchId))
            return true;
    }
    return false;
}

// Works as a switch: from 4 and 5, choosing 4 leaves 5, and choosing it again gives 5, 4. Removing
// the last branch leaves the workspace picked with none until submitBranches() settles it.
void ResponsibilitiesPickerController::selectBranchInRes(const QString &branchId) {
    if (auto *responsibility = currentResponsibility()) {
        if (responsibility->branchId.contains(branchId))
            responsibility->branchId.removeAll(branchId);
        else
            responsibility->branchId.append(branchId);
    }
    refresh({branchesTag});
}

// A workspace left without branches is no longer a responsibility and is taken back.
void ResponsibilitiesPickerController::submitBranches() {
    if (const auto *responsibility = currentRes(); responsibility && responsibility->branchId.isEmpty())
        unSelectResponsibility(responsibility->workspaceId);
    // Has to come after the lookup above, which finds the pick through m_current.
    m_current.reset();
    refresh();
}

QCoro::Task<void> ResponsibilitiesPickerController::searchForWorkspaces(QString text) {
    // The old results go before the wait, so they are not on screen while the empty search is
    // handled.
    if (text.isEmpty())
        m_search->clearResults();
    QPointer<WorkspaceSearch> search(m_search);
    co_await search->search(text);
}

WorkspaceModelPtr ResponsibilitiesPickerController::loadedWorkspace(const QString &id) const {
    for (const auto &wrapper : m_loaded) {
        if (wrapper.workSpace && idOf(*wrapper.workSpace) == id)
            return wrapper.workSpace;
    }
    return nullptr;
}

// Rows are dereferenced without a test because each place that adds to m_ordered checks for null
// first.
bool ResponsibilitiesPickerController::isOrdered(const QString &id) const {
    for (const auto &workspace : m_ordered) {
        if (idOf(*workspace) == id)
            return true;
    }
    return false;
}

// Also brings in a workspace that was not among the rows, such as one found by the search. An
// older row with the same id is replaced by the given record, which carries the branches just
// loaded, so no id appears twice.
void ResponsibilitiesPickerController::moveToTop(const WorkspaceModelPtr &workspace) {
    const QString id = idOf(*workspace);
    m_ordered.removeIf([&id](const WorkspaceModelPtr &row) { return idOf(*row) == id; });
    m_ordered.prepend(workspace);
}
