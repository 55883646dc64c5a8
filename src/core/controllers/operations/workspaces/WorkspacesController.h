#pragma once

#include "core/controllers/MyController.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class SetupWorkspaceRepository;
class WorkspaceSearch;

// The workspaces list: every workspace of the platform, loaded page by page
// from the server as the table asks for more, a search by name, the
// activation and verification switches, creating a workspace and opening
// one. Widget-free: it reaches the screen through the snack bar service and
// the navigation service.
//
// Refresh tags: "workspaces" (the paged table and its progress bar),
// "search" (the search section, refreshed on every change of search()).
class WorkspacesController : public MyController {
    Q_OBJECT
public:
    static inline const QString workspacesTag = QStringLiteral("workspaces");
    static inline const QString searchTag = QStringLiteral("search");
    static constexpr int firstPageSize = 55;
    static constexpr int smallestPageSize = 25;

    // The repository comes from the service registry when none is given.
    explicit WorkspacesController(std::shared_ptr<SetupWorkspaceRepository> repository = nullptr,
                                  QObject *parent = nullptr);

    // The server page size for a table showing rowsPerPage rows: rows and
    // 5% more (rounded up), at least 25, so one request fills a table page.
    static int pageSizeFor(int rowsPerPage);
    // The verification value a switch sends: 0 for a verified workspace
    // (verified exactly 1), otherwise 1.
    static int verifyValueFor(double verified);
    // The activation value a switch sets: 0 for an active workspace (active
    // exactly 1), otherwise 1.
    static qint64 activationValueFor(qint64 active);

    int pageSize() const { return m_pageSize; }
    bool loading() const { return m_loading; }
    // The number of the next page to request.
    int currentPage() const { return m_currentPage; }
    const QList<WorkspaceWrapper> &workspaces() const { return m_workspaces; }
    qint64 totalCount() const { return m_totalCount; }
    WorkspaceSearch *search() const { return m_search; }
    bool isActivationBusy(const QString &workspaceId) const { return m_activationBusy.contains(workspaceId); }
    bool isVerifyBusy(const QString &workspaceId) const { return m_verifyBusy.contains(workspaceId); }

    // Loads the first page (once).
    void onInit();
    // Appends the next server page. While a page request runs, another call
    // returns at once: the running one brings the rows.
    QCoro::Task<void> getWorkspaces();
    // The refresh action: forgets the loaded rows and loads page 0 again; an
    // answer still on its way for the old list is dropped.
    QCoro::Task<void> reload();
    // The table's page size changed: later requests use pageSizeFor(rows).
    // The next page number is chosen so that the next request starts at or
    // before the first row not loaded yet, so no row is skipped; rows that
    // come twice are not added again.
    void onChangePageSize(int rowsPerPage);

    QCoro::Task<void> searchForWorkspaces(QString text);
    // Sets the switch at once and saves it; puts the old value back and shows
    // the server's message when the save fails.
    QCoro::Task<void> changeWorkspaceActivationValue(WorkspaceModelPtr workspace);
    // Saves the new verification and sets it once saved.
    QCoro::Task<void> updateWorkspaceVerify(WorkspaceModelPtr workspace);
    // Opens the create page; a workspace it gives back is appended.
    QCoro::Task<void> goToCreateWorkSpace();
    // Opens the manage workspace page with "workspaceId" and, when given, the
    // row as its argument.
    void goToManageWorkspace(const QString &workspaceId, const std::optional<WorkspaceWrapper> &row = {});
    // A row of the search results: forgets the results, turns searching off
    // and opens the workspace without a row (the page loads it itself).
    void goToManageWorkspaceFromSearch(const QString &workspaceId);

private:
    // Adds the rows whose workspace id is not loaded yet.
    void append(const QList<WorkspaceWrapper> &rows);
    void setLoading(bool loading);

    std::shared_ptr<SetupWorkspaceRepository> m_repository;
    WorkspaceSearch *m_search;
    int m_pageSize = firstPageSize;
    bool m_loading = false;
    bool m_started = false;
    int m_currentPage = 0;
    QList<WorkspaceWrapper> m_workspaces;
    QSet<QString> m_loadedIds;
    qint64 m_totalCount = 0;
    QSet<QString> m_activationBusy;
    QSet<QString> m_verifyBusy;
    // Numbers the lists: reload() starts a new one.
    quint64 m_listGeneration = 0;
};
