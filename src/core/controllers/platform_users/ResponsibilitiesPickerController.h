#pragma once

#include "core/controllers/MyController.h"
#include "records/platform_user/PlatformUserResponsibility.h"
#include "records/platform_user/ResponsibilityPickerArguments.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class SetupWorkspaceRepository;
class WorkspaceSearch;

// The responsibilities picker: the workspaces (and, for sorting agents and
// delivery staff, their branches) a platform user will be responsible for.
// The workspaces already chosen come first, in the order they were chosen;
// the pages of the server follow. Widget-free.
class ResponsibilitiesPickerController : public MyController {
    Q_OBJECT
public:
    static inline const QString branchesTag = QStringLiteral("branches");
    static constexpr int kPageSize = 100;

    explicit ResponsibilitiesPickerController(ResponsibilityPickerArguments arguments,
                                              std::shared_ptr<SetupWorkspaceRepository> repository = nullptr,
                                              QObject *parent = nullptr);

    const QString &userType() const { return m_userType; }
    // Sorting agents and delivery staff pick branches; an administrator
    // always takes every branch of a workspace.
    bool picksBranches() const;
    bool loading() const { return m_loading; }
    int nextPage() const { return m_nextPage; }
    qint64 total() const { return m_total; }
    const QList<WorkspaceWrapper> &loadedWorkspaces() const { return m_loaded; }
    bool sorting() const { return m_sorting; }
    const QList<WorkspaceModelPtr> &orderedWorkspaces() const { return m_ordered; }
    // The search by name, shared with the workspaces list; its changes
    // refresh the picker.
    WorkspaceSearch *search() const { return m_search; }
    bool branchesLoading() const { return m_branchLoads > 0; }
    const WorkspaceModelPtr &currentWorkspace() const { return m_current; }
    // The result under construction.
    const QList<PlatformUserResponsibility> &picked() const { return m_picked; }

    // The first page, then the chosen workspaces put first.
    QCoro::Task<void> onInit();
    QCoro::Task<void> getWorkspaces();
    QCoro::Task<void> sortWorkspaces(QList<PlatformUserResponsibility> responsibilities);
    bool isWorkspacePicked(const QString &workspaceId) const;
    // A row's tap: unpicks a picked workspace; otherwise picks it with all of
    // its branches, and for branch-picking types shows its branches.
    QCoro::Task<void> pickResponsibility(WorkspaceModelPtr workspace);
    QCoro::Task<void> selectResponsibility(WorkspaceModelPtr workspace);
    void unSelectResponsibility(const QString &workspaceId);
    // The select-all box of a table: picks every active workspace given
    // (each with all of its branches, side by side, never showing the
    // branches) or unpicks them all. An inactive workspace is never picked.
    QCoro::Task<void> selectAll(bool selected, QList<WorkspaceModelPtr> workspaces);
    QCoro::Task<void> getBranchesForWorkspace(WorkspaceModelPtr workspace);
    // The picked responsibility of the current workspace, or null.
    const PlatformUserResponsibility *currentRes() const;
    bool isBranchesPicked(const QString &branchId) const;
    void selectBranchInRes(const QString &branchId);
    // Back to the workspaces; a workspace left without branches is unpicked.
    void submitBranches();
    // Empty text: back to the paged table, the results forgotten (the
    // field was cleared).
    QCoro::Task<void> searchForWorkspaces(QString text);

    static bool isSelectable(const WorkspaceModel &workspace);
    static QString idOf(const WorkspaceModel &workspace) { return workspace.id.value_or(QString()); }

private:
    WorkspaceModelPtr loadedWorkspace(const QString &id) const;
    bool isOrdered(const QString &id) const;
    void fillSortedList(const QList<WorkspaceWrapper> &page);
    void moveToTop(const WorkspaceModelPtr &workspace);
    PlatformUserResponsibility *currentResponsibility();

    std::shared_ptr<SetupWorkspaceRepository> m_repository;
    QString m_userType;
    QList<PlatformUserResponsibility> m_initial;
    QList<WorkspaceWrapper> m_loaded;
    bool m_loading = false;
    int m_nextPage = 0;
    qint64 m_total = 0;
    WorkspaceSearch *m_search;
    bool m_sorting = false;
    // The first ordering is done: later pages are appended to the rows.
    bool m_sorted = false;
    QList<WorkspaceModelPtr> m_ordered;
    int m_branchLoads = 0;
    WorkspaceModelPtr m_current;
    QList<PlatformUserResponsibility> m_picked;
};
