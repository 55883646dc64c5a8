#pragma once

#include "core/controllers/platform_users/PlatformUsersController.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/views/platform_users/UserTypeFiltersMenu.h"
#include "ui/views/platform_users/UsersGridView.h"

#include <QCoroTask>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

class MyResponsive;
class QVBoxLayout;

// The platform users: a wide body (header, search, type filter, create
// button and the grid in the page's scrolling) and, on extra small windows,
// a narrow one (a header that turns into the search field, and a grid that
// scrolls by itself). It registers a controller of its own when built and
// hands it back when destroyed; opened with a user as argument (after a
// creation), it shows that user too. The frame around it is the caller's.
class PlatformUsersPage : public QWidget {
    Q_OBJECT
public:
    explicit PlatformUsersPage(const QVariant &argument = {}, QWidget *parent = nullptr);
    ~PlatformUsersPage() override;

    // The frame's refresh action: the list again.
    static QCoro::Task<void> reload(QPointer<PlatformUsersPage> page);

    PlatformUsersController *controller() const { return m_controller; }
    bool isCompact() const { return m_compact; }
    UsersGridView *grid() const { return m_grid; }
    UserTypeFiltersMenu *filterMenu() const { return m_filter; }
    // Absent on the narrow body while its header shows the title.
    MySearchField *searchField() const { return m_search; }
    QWidget *createButton() const { return m_create; }
    // The narrow header's search toggle.
    QToolButton *searchToggle() const { return m_searchToggle; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The narrow body takes most of the window's height; its grid scrolls.
    void fitMobileBody();
    void onRefreshed(const QStringList &tags);
    void rebuildBody();
    QWidget *buildBody(bool compact);
    QWidget *_buildHeader();
    QWidget *_buildDesktop();
    QWidget *_buildMobile();
    QWidget *_buildMobileHeader();
    MySearchField *_buildSearchField(bool compact);
    QWidget *_buildCreateButton();
    void replaceMobileHeader();

    QPointer<PlatformUsersController> m_controller;
    QVBoxLayout *m_layout;
    MyResponsive *m_body = nullptr;
    bool m_compact = false;
    QPointer<UsersGridView> m_grid;
    QPointer<UserTypeFiltersMenu> m_filter;
    QPointer<MySearchField> m_search;
    QPointer<QWidget> m_create;
    QPointer<QToolButton> m_searchToggle;
    QPointer<QWidget> m_mobileHeader;
    QVBoxLayout *m_mobileColumn = nullptr;
    QPointer<QWidget> m_mobileBody;
    QPointer<QWidget> m_watchedWindow;
};
