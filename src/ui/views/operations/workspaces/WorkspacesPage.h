#pragma once

#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "ui/frame/MyLayout.h"
#include "ui/kit/tables/TableRow.h"

#include <QPointer>
#include <QWidget>

class CustomPaginatedTable;
class EmptyTableWidget;
class MyButton;
class MyLinearProgress;
class MyPageHeader;
class MySearchField;
class MyText;
class PlainDataTable;
class QBoxLayout;
class QVBoxLayout;
class ShimmerDataTableLoader;

// The workspaces list: a paged table of every workspace with its
// activation and verification switches and an action that opens it, a
// search by name whose results replace the table while the field holds
// text, and a button that creates a workspace. It registers its controller
// when built and hands it back when destroyed; the frame is the caller's
// (see frame()).
class WorkspacesPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int initialRowsPerPage = 50;
    // The key under which the table remembers the user's page size.
    static inline const QString pageSizeKey = QStringLiteral("workspaces");

    explicit WorkspacesPage(QWidget *parent = nullptr);
    ~WorkspacesPage() override;

    // The page in its frame: two-way scrolling, at least 1060 wide on small
    // screens, with the refresh action that loads the list again.
    static MyLayout *frame(WorkspacesPage *page);

    // The paged table of the list and one of its rows; with a null
    // controller the table asks for nothing and the row's controls do
    // nothing.
    static CustomPaginatedTable *buildTable(const QPointer<WorkspacesController> &controller);
    static TableRow pagedRow(const QPointer<WorkspacesController> &controller, const WorkspaceWrapper &row);

    WorkspacesController *controller() const { return m_controller; }
    MySearchField *searchField() const { return m_searchField; }
    MyButton *createButton() const { return m_createButton; }
    CustomPaginatedTable *table() const { return m_table; }
    PlainDataTable *searchTable() const { return m_searchTable; }
    MyLinearProgress *progressBar() const { return m_progress; }
    ShimmerDataTableLoader *tableSkeleton() const { return m_skeleton; }
    ShimmerDataTableLoader *searchSkeleton() const { return m_searchSkeleton; }
    EmptyTableWidget *noResults() const { return m_noResults; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onRefreshed(const QStringList &tags);
    void retranslate();
    void _buildToolRow(QVBoxLayout *column);
    void _buildSearchTable();
    void updateTable();
    void updateSearchTable();
    // Shows the one section that the state asks for.
    void chooseSection();
    void placeTools();

    QPointer<WorkspacesController> m_controller;
    MyPageHeader *m_header = nullptr;
    QVBoxLayout *m_outer = nullptr;
    QWidget *m_tools = nullptr;
    QBoxLayout *m_toolLayout = nullptr;
    MySearchField *m_searchField = nullptr;
    MyButton *m_createButton = nullptr;
    MyText *m_createLabel = nullptr;
    MyLinearProgress *m_progress = nullptr;
    ShimmerDataTableLoader *m_skeleton = nullptr;
    CustomPaginatedTable *m_table = nullptr;
    ShimmerDataTableLoader *m_searchSkeleton = nullptr;
    PlainDataTable *m_searchTable = nullptr;
    EmptyTableWidget *m_noResults = nullptr;
    MyText *m_noResultsText = nullptr;
};
