#pragma once

#include "ui/frame/MyLayoutType.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class LayoutController;
class LeftBar;
class MobileAppBar;
class MobileDrawer;
class MyCircleLoader;
class QScrollArea;
class TopBar;

// The frame of every signed-in page: the left menu and the top bar around
// the content on wide windows; an app bar with the menu in a drawer on
// extra small ones. An optional floating action button sits at the top end
// of the page area, below the top bar, above the content. A refresh action runs from the refresh shortcut
// (F5) or the content's context menu, with a spinning mark at the top while it runs.
class MyLayout : public QWidget {
    Q_OBJECT
public:
    using Refresh = std::function<QCoro::Task<void>()>;

    struct Options {
        MyLayoutType type = MyLayoutType::standardBrovane;
        Refresh onRefresh;
        // Minimum content widths by screen size, e.g. "xl-1400 lg-1340 md-1000".
        QString sizes;
        QWidget *floatingActionButton = nullptr;
    };

    static constexpr int contentTopPadding = 58;
    static constexpr int pagePadding = 24;
    // Where the floating action button stands: this far from the page
    // area's end edge, and from its top on windows wider than fabWideFrom
    // (closer on narrower ones).
    static constexpr int fabEndMargin = 20;
    static constexpr int fabTopMargin = 90;
    static constexpr int fabNarrowTopMargin = 5;
    static constexpr int fabWideFrom = 601;
    static int fabTop(int windowWidth) {
        return windowWidth >= fabWideFrom ? fabTopMargin : fabNarrowTopMargin;
    }

    MyLayout(QWidget *child, Options options, QWidget *parent = nullptr);
    ~MyLayout() override;
    static MyLayout *standard(QWidget *child, Refresh onRefresh = {});
    static MyLayout *twoDScrollStyle(QWidget *child, Refresh onRefresh, const QString &sizes,
                                     QWidget *floatingActionButton = nullptr);

    // The two-way scroll rule: the content is as wide as the larger of its
    // minimum width for this window and the room beside the left bar; it
    // scrolls sideways when that is wider than the window minus the full bar.
    static int contentWidth(const QString &sizes, int windowWidth, int leftBarWidth);
    static bool scrollsSideways(const QString &sizes, int windowWidth, int leftBarWidth);

    bool isMobile() const { return m_mobile; }
    LeftBar *leftBar() const { return m_leftBar; }
    TopBar *topBar() const { return m_topBar; }
    MobileAppBar *mobileAppBar() const { return m_appBar; }
    MobileDrawer *drawer() const { return m_drawer; }
    // Where the page content, the top bar and the floating button lie.
    QWidget *pageArea() const { return m_pageArea; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *floatingActionButton() const { return m_options.floatingActionButton; }
    LayoutController *controller() const { return m_controller; }
    bool isRefreshing() const { return m_refreshing; }
    // Shown while the refresh action runs.
    QWidget *refreshMark() const;
    // Runs the refresh action once (ignored while one runs).
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();
    void placeOverlays();
    void applyScrollRule();
    void rebuildChrome();
    void showRefreshing(bool on);

    QWidget *m_child;
    Options m_options;
    LayoutController *m_controller;
    QScrollArea *m_scroll;
    QWidget *m_frame = nullptr;
    QWidget *m_pageArea = nullptr;
    LeftBar *m_leftBar = nullptr;
    MobileDrawer *m_drawer = nullptr;
    TopBar *m_topBar = nullptr;
    MobileAppBar *m_appBar = nullptr;
    MyCircleLoader *m_refreshMark = nullptr;
    bool m_mobile = false;
    bool m_arranged = false;
    bool m_refreshing = false;
    bool m_shownCondensed = false;
    int m_settingsListener = 0;
};
