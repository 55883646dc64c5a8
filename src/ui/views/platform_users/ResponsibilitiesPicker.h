#pragma once

#include "core/controllers/platform_users/ResponsibilitiesPickerController.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class CustomPaginatedTable;
class MyButton;
class MySearchField;
class MyText;
class PlainDataTable;
class QToolButton;
class QVBoxLayout;

// The responsibilities picker, a page of its own without the frame: a bar
// with the back button and the title; below it either the workspaces (the
// assign button, the search, and the search results or the paged table of
// the workspaces with the chosen ones first) or, while one workspace's
// branches are picked, its branches. The assign button closes it with the
// picked list; the back button closes it without a result.
class ResponsibilitiesPicker : public QWidget {
    Q_OBJECT
public:
    explicit ResponsibilitiesPicker(const QVariant &argument = {}, QWidget *parent = nullptr);
    ~ResponsibilitiesPicker() override;

    ResponsibilitiesPickerController *controller() const { return m_controller; }
    QToolButton *backButton() const { return m_back; }
    MyButton *assignButton() const { return m_assign; }
    MySearchField *searchField() const { return m_search; }
    CustomPaginatedTable *table() const { return m_table; }
    // Present while search results are shown.
    PlainDataTable *searchTable() const { return m_searchTable; }
    // Present while a workspace's branches are picked.
    QWidget *branchesView() const { return m_branchesView; }
    MyButton *submitButton() const { return m_submit; }

private:
    void onRefreshed(const QStringList &tags);
    QWidget *_buildBar();
    QWidget *_buildWorkspacesView();
    void showWorkspaces();
    void rebuildSearchSection();
    void rebuildBranchesView();
    void assign();

    QPointer<ResponsibilitiesPickerController> m_controller;
    QToolButton *m_back = nullptr;
    MyText *m_title = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_workspacesView = nullptr;
    MyButton *m_assign = nullptr;
    MyText *m_assignLabel = nullptr;
    MySearchField *m_search = nullptr;
    QVBoxLayout *m_workspacesColumn = nullptr;
    QWidget *m_searchSection = nullptr;
    PlainDataTable *m_searchTable = nullptr;
    QWidget *m_tableLoader = nullptr;
    CustomPaginatedTable *m_table = nullptr;
    QWidget *m_branchesView = nullptr;
    MyButton *m_submit = nullptr;
};
