#pragma once

#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "ui/frame/MyLayout.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class ManageWorkspaceMenu;
class QVBoxLayout;
class RebuiltSection;
class WorkspaceImageWidget;
class WorkspaceTabCard;

// The page of one workspace: the profile card with its picture and name,
// the branches and users with their switches, the orders chart and the tabs
// of orders and price lists. It registers a fresh controller when built
// (which starts loading) and removes it when destroyed; every section
// redraws when its tag is refreshed.
class ManageWorkspaceScreen : public QWidget {
    Q_OBJECT
public:
    // The page's "workspaceId" parameter and its argument.
    ManageWorkspaceScreen(const QString &workspaceId, const QVariant &argument, QWidget *parent = nullptr);
    ~ManageWorkspaceScreen() override;

    // The frame of the page: two-way scrolling with the page's sizes, the
    // refresh action and the floating menu button.
    static MyLayout *inFrame(const QString &workspaceId, const QVariant &argument);

    ManageWorkspaceController *controller() const { return m_controller; }
    ManageWorkspaceMenu *menu() const { return m_menu; }
    // Null until the workspace has been loaded.
    WorkspaceTabCard *tabCard() const { return m_tabCard; }
    WorkspaceImageWidget *imagePanel() const { return m_imagePanel; }

    // Asks for a range of days and exports the orders of that range.
    QCoro::Task<void> exportOrders();

private:
    void onRefreshed(const QStringList &tags);
    // The loader, the retry button or the content, as the controller's state
    // has it.
    QWidget *_buildMain();
    QWidget *_buildHeader();
    QWidget *_buildContent();
    QWidget *_buildRetry();

    QPointer<ManageWorkspaceController> m_controller;
    ManageWorkspaceMenu *m_menu = nullptr;
    QVBoxLayout *m_column = nullptr;
    RebuiltSection *m_main = nullptr;
    WorkspaceImageWidget *m_imagePanel = nullptr;
    RebuiltSection *m_name = nullptr;
    RebuiltSection *m_branches = nullptr;
    RebuiltSection *m_users = nullptr;
    RebuiltSection *m_chart = nullptr;
    WorkspaceTabCard *m_tabCard = nullptr;
    int m_themeListener = 0;
};
