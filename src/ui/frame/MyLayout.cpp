/*
 * Puts a page's content into a frame that fits the window: left bar and top bar normally, app bar
 * and drawer when it is extra small. The scroll area and the floating button outlive the frames;
 * arrange takes them out of the old frame, builds a new one when the window crosses the size
 * limit, and puts them back. After arrange or rebuildChrome has settled the bars, applyScrollRule
 * decides on sideways scrolling and placeOverlays sets the geometry of the overlapping widgets. A
 * refresh runs detached from all this and shows a mark while it lasts.
 */
#include "ui/frame/MyLayout.h"

#include "core/async/Detached.h"
#include "core/controllers/layouts/LayoutController.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "core/utils/responsive/MyScreenMedia.h"
#include "ui/frame/LeftBar.h"
#include "ui/frame/MobileAppBar.h"
#include "ui/frame/MobileDrawer.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/LanguageFollower.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kRefreshMarkSize = 28;
constexpr int kRefreshMarkGap = 8;

// All parameters are taken by value, so the coroutine keeps its own copies while it is suspended,
// including whatever the action has captured. The page may be gone when the action ends; the
// QPointer is then null and the mark is left alone.
QCoro::Task<void> runRefresh(QPointer<MyLayout> layout, MyLayout::Refresh action,
                             std::function<void(bool)> mark) {
    mark(true);
    co_await action();
    if (layout)
        mark(false);
}

bool isExtraSmall(int width) {
    return MyScreenMedia::getTypeFromWidth(width) == MyScreenMediaType::xs;
}

} // namespace

MyLayout::MyLayout(QWidget *child, Options options, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_options(std::move(options))
    , m_controller(new LayoutController(this))
    , m_scroll(new QScrollArea) {
    setObjectName(QStringLiteral("myLayout"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAccessibleName(QStringLiteral("Page content"));
    auto *padded = new QWidget;
    auto *paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(0, 0, 0, pagePadding);
    paddedLayout->addWidget(m_child);
    // Takes the spare height, so a page shorter than the window stays at the top.
    paddedLayout->addStretch();
    m_scroll->setWidget(padded);
    padded->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    connect(m_controller, &LayoutController::refreshed, this, [this] { rebuildChrome(); });
    // This listener is not a Qt connection that ends with the page. It therefore checks a
    // QPointer, and the destructor removes it by the stored handle.
    const QPointer<MyLayout> self(this);
    m_settingsListener =
        ThemeCustomizer::addListener([self](const ThemeCustomizer &, const ThemeCustomizer &now) {
            // Compared with the state the bars were last built for, so changes of other settings
            // do not rebuild them here.
            if (auto *page = self.data(); page && now.leftBarCondensed != page->m_shownCondensed)
                page->rebuildChrome();
        });
    if (m_options.onRefresh) {
        // The desktop's pull to refresh: F5, or the content's context menu.
        auto *refreshAction = new QAction(this);
        refreshAction->setShortcut(QKeySequence::Refresh);
        // Lets the shortcut work wherever the focus is inside the page.
        refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(refreshAction, &QAction::triggered, this, &MyLayout::refresh);
        addAction(refreshAction);
        // The same action again: the scroll area's context menu is made from its own list of
        // actions.
        m_scroll->addAction(refreshAction);
        m_scroll->setContextMenuPolicy(Qt::ActionsContextMenu);
        // As a child of the scroll area, the mark survives the exchange of frames.
        m_refreshMark = new MyCircleLoader(kRefreshMarkSize, m_scroll);
        LanguageFollower::follow(m_refreshMark, [refreshAction, mark = m_refreshMark] {
            refreshAction->setText(Translator::translate(QStringLiteral("refresh")));
            mark->setAccessibleName(refreshAction->text());
        });
        m_refreshMark->hide();
    }
    // Comes last because it places the refresh mark and relies on the scroll area's content being
    // set.
    arrange();
}

MyLayout::~MyLayout() {
    ThemeCustomizer::removeListener(m_settingsListener);
}

MyLayout *MyLayout::standard(QWidget *child, Refresh onRefresh) {
    // The sizes can stay empty, since applyScrollRule returns before reading them for this type.
    return new MyLayout(child, {MyLayoutType::standardBrovane, std::move(onRefresh), {}, nullptr});
}

MyLayout *MyLayout::twoDScrollStyle(QWidget *child, Refresh onRefresh, const QString &sizes,
                                    QWidget *floatingActionButton) {
    return new MyLayout(child,
                        {MyLayoutType::flexWith2Scroll, std::move(onRefresh), sizes, floatingActionButton});
}

int MyLayout::contentWidth(const QString &sizes, int windowWidth, int leftBarWidth) {
    const auto minimums = MyScreenMedia::getFlexedDataFromString(sizes);
    const int minimum = minimums.at(MyScreenMedia::getTypeFromWidth(windowWidth));
    // The content gets the room beside the left bar, but not less than the minimum for the
    // window's size class. With a minimum of 1000 and the full bar of 244, a window of 1100 leaves
    // 856 and gives 1000; with the same minimum, a window of 1400 gives 1156.
    return std::max(minimum, windowWidth - leftBarWidth);
}

bool MyLayout::scrollsSideways(const QString &sizes, int windowWidth, int leftBarWidth) {
    return contentWidth(sizes, windowWidth, leftBarWidth) > windowWidth - LeftBar::fullWidth;
}

void MyLayout::arrange() {
    const int width = window() ? window()->width() : this->width();
    const bool mobile = isExtraSmall(width);
    // The stored m_mobile counts only after a first run, which m_arranged lets through. Later runs
    // go on only when the size limit has been crossed, so ordinary resizing keeps the frame.
    if (m_arranged && mobile == m_mobile)
        return;
    m_arranged = true;
    m_mobile = mobile;
    // The scroll area and the floating button must leave the old frame before it is deleted, or
    // they would be destroyed along with it as its children.
    m_scroll->setParent(nullptr);
    if (m_options.floatingActionButton)
        m_options.floatingActionButton->setParent(nullptr);
    // The bars and the drawer are children of the frame, directly or through the page area, and go
    // with it. Their pointers are cleared because the new frame sets only some of them, and the
    // other methods test them for null to see which bars exist.
    delete m_frame;
    m_leftBar = nullptr;
    m_drawer = nullptr;
    m_topBar = nullptr;
    m_appBar = nullptr;
    m_frame = new QWidget(this);
    layout()->addWidget(m_frame);
    m_shownCondensed = ThemeCustomizer::instance().leftBarCondensed;

    m_pageArea = new QWidget(m_frame);
    // The content, the top bar and the action button lie over each other in
    // the page area; they follow its size.
    m_pageArea->installEventFilter(this);
    m_scroll->setParent(m_pageArea);
    if (m_options.floatingActionButton)
        m_options.floatingActionButton->setParent(m_pageArea);
    if (mobile) {
        auto *column = new QVBoxLayout(m_frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_appBar = new MobileAppBar(m_frame);
        column->addWidget(m_appBar);
        column->addWidget(m_pageArea, 1);
        m_scroll->widget()->layout()->setContentsMargins(0, 0, 0, pagePadding);
        // Over the page area only: the app bar and its menu button stay usable.
        m_drawer = new MobileDrawer(m_pageArea);
        connect(m_appBar, &MobileAppBar::drawerRequested, m_drawer, &MobileDrawer::toggle);
        connect(m_drawer, &MobileDrawer::openChanged, m_appBar, &MobileAppBar::setDrawerOpen);
        connect(m_drawer, &MobileDrawer::openChanged, this, [this] { placeOverlays(); });
    } else {
        auto *row = new QHBoxLayout(m_frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_leftBar = new LeftBar(false, m_frame);
        row->addWidget(m_leftBar);
        row->addWidget(m_pageArea, 1);
        // The top bar lies over the scrolling content, which therefore gets extra room above it.
        // The app bar of small windows has its own place in the column, so the margin there is 0.
        m_scroll->widget()->layout()->setContentsMargins(0, contentTopPadding + pagePadding, 0, pagePadding);
        m_topBar = new TopBar(m_pageArea);
    }
    m_frame->show();
    // Changing the parent has hidden the scroll area and the floating button, so both need an
    // explicit show.
    m_scroll->show();
    if (m_options.floatingActionButton)
        m_options.floatingActionButton->show();
    applyScrollRule();
    placeOverlays();
}

// Renews the bars in place. Unlike arrange, it leaves the frame and the content's parent as they
// are, so it fits changes that do not cross the size limit.
void MyLayout::rebuildChrome() {
    // Recorded first, because the settings listener compares against it and applyScrollRule takes
    // the bar's width from it.
    m_shownCondensed = ThemeCustomizer::instance().leftBarCondensed;
    if (m_leftBar)
        m_leftBar->rebuild();
    if (m_drawer)
        m_drawer->bar()->rebuild();
    if (m_topBar)
        m_topBar->rebuild();
    if (m_appBar)
        m_appBar->rebuild();
    applyScrollRule();
    placeOverlays();
}

void MyLayout::applyScrollRule() {
    QWidget *content = m_scroll->widget();
    // These cases never scroll sideways. Resetting the minimum width also undoes what an earlier,
    // wider window may have set.
    if (m_options.type != MyLayoutType::flexWith2Scroll || m_mobile) {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        content->setMinimumWidth(0);
        return;
    }
    const int windowWidth = window() ? window()->width() : width();
    const int barWidth = m_shownCondensed ? LeftBar::condensedWidth : LeftBar::fullWidth;
    const bool sideways = scrollsSideways(m_options.sizes, windowWidth, barWidth);
    m_scroll->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The scroll area resizes its content to the viewport, so a minimum width is what makes the
    // content wider than that. A value of 0 lets it follow the viewport again.
    content->setMinimumWidth(sideways ? contentWidth(m_options.sizes, windowWidth, barWidth) : 0);
}

// Places by hand what a layout could not, since these widgets overlap. Each raise puts a widget
// above its siblings, so the order of the blocks is the stacking order: scroll area, top bar,
// floating button, drawer. The refresh mark is raised only within the scroll area, its parent.
void MyLayout::placeOverlays() {
    if (!m_pageArea)
        return;
    const QRect area = m_pageArea->rect();
    m_scroll->setGeometry(area);
    if (m_topBar) {
        m_topBar->setGeometry(0, 0, area.width(), m_topBar->height());
        m_topBar->raise();
    }
    if (QWidget *fab = m_options.floatingActionButton) {
        // The preferred size kept within the button's limits; with a fixed size, both limits agree
        // and that size wins.
        const QSize size = fab->sizeHint().expandedTo(fab->minimumSize()).boundedTo(fab->maximumSize());
        // The button sits at the end edge: the left one in a right-to-left layout, else the right
        // one.
        const int x =
            layoutDirection() == Qt::RightToLeft ? fabEndMargin : area.width() - size.width() - fabEndMargin;
        const int windowWidth = window() ? window()->width() : width();
        fab->setGeometry(x, fabTop(windowWidth), size.width(), size.height());
        fab->raise();
    }
    if (m_refreshMark) {
        // The scroll area begins under the top bar, so the mark is moved down past it. Without a
        // top bar it sits 8 below the edge; in an area 800 wide its x is (800 - 28) / 2 = 386.
        const int top = (m_topBar ? m_topBar->height() : 0) + kRefreshMarkGap;
        m_refreshMark->move((area.width() - kRefreshMarkSize) / 2, top);
        m_refreshMark->raise();
    }
    // Over everything else in the area while open.
    if (m_drawer) {
        m_drawer->setGeometry(area);
        m_drawer->raise();
    }
}

bool MyLayout::eventFilter(QObject *watched, QEvent *event) {
    // A page that grew (rows arrived, a section was rebuilt) reaches the
    // content's layout after the scroll area may already have fitted the
    // content to the old height; the scroll area would take the new one in
    // only on a later turn of the event loop, and under load the page stayed
    // cut at the window's height for that long. So the content's layout is
    // brought up to date here and the scroll area fits the content to it at
    // once.
    if (watched == m_scroll->widget() && event->type() == QEvent::LayoutRequest) {
        if (QLayout *layout = m_scroll->widget()->layout(); layout && m_scroll->widget()->isVisible())
            layout->activate();
        // Sent rather than posted, so the scroll area has handled it before this call returns.
        QEvent fit(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_scroll, &fit);
    }

    // The page area can change size without the page itself being resized, as when the left bar
    // changes its width, so resizeEvent alone would miss it.
    if (watched == m_pageArea && event->type() == QEvent::Resize)
        placeOverlays();
    return QWidget::eventFilter(watched, event);
}

void MyLayout::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Usually returns early, but the sideways rule depends on the exact width, so the next two
    // steps run on each resize.
    arrange();
    applyScrollRule();
    placeOverlays();
}

void MyLayout::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // The floating button and the drawer's bar follow the text direction.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeOverlays();
}

void MyLayout::refresh() {
    // A second request during a refresh is dropped. The task runs at once up to its first
    // suspension, so mark(true) has set m_refreshing before this method returns.
    if (!m_options.onRefresh || m_refreshing)
        return;
    const QPointer<MyLayout> self(this);
    startDetached(runRefresh(self, m_options.onRefresh,
                             [self](bool on) {
                                 if (self)
                                     self->showRefreshing(on);
                             }),
                  QStringLiteral("Refreshing the page"));
}

QWidget *MyLayout::refreshMark() const {
    return m_refreshMark;
}

// Runs only for layouts with a refresh action, which all have a mark.
void MyLayout::showRefreshing(bool on) {
    m_refreshing = on;
    // Placed before it is made visible, so the mark does not first appear at an outdated position.
    placeOverlays();
    m_refreshMark->setVisible(on);
}
