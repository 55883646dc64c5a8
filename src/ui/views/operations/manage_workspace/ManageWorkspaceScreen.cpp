/*
 * Builds the page of a workspace from its controller's state and redraws the parts that the
 * controller names. The controller's refreshed signal carries tags; onRefreshed either rebuilds
 * the whole main section or passes the refresh to single sections. A change of theme or language
 * rebuilds the main section as well. Work that may outlast the page, such as loading, exporting or
 * opening a form, runs as detached tasks that hold guarded pointers.
 */
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/ShimmerPageLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/operations/manage_workspace/ExportOrdersDataRangePicker.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMenu.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"
#include "ui/views/operations/manage_workspace/RebuiltSection.h"
#include "ui/views/operations/manage_workspace/TrailClearOfMenu.h"
#include "ui/views/operations/manage_workspace/WorkspaceImageWidget.h"
#include "ui/views/operations/manage_workspace/WorkspaceOrdersChart.h"
#include "ui/views/operations/manage_workspace/WorkspaceOrdersTable.h"
#include "ui/views/operations/manage_workspace/WorkspacePanels.h"
#include "ui/views/operations/manage_workspace/WorkspacePriceListTable.h"
#include "ui/views/operations/manage_workspace/WorkspaceTabCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;
using Controller = ManageWorkspaceController;

namespace {

// A task that is done at once. The frame's refresh action has to return a task even when the
// controller is gone.
QCoro::Task<void> nothing() {
    co_return;
}

// A free function rather than a coroutine lambda: parameters are copied into the coroutine's own
// state, while a lambda's captures die with the lambda. The same holds for exportFrom.
QCoro::Task<void> refreshWorkspace(QPointer<Controller> controller) {
    if (controller)
        co_await controller->getWorkspaceModel();
}

QCoro::Task<void> exportFrom(QPointer<ManageWorkspaceScreen> page) {
    if (page)
        co_await page->exportOrders();
}

} // namespace

// The order of the steps matters. The signal is connected before onInit, so no refresh is missed,
// and the main section is created after it, so its first build sees the state onInit left. A
// refresh that arrives in between finds m_main null and is ignored.
ManageWorkspaceScreen::ManageWorkspaceScreen(const QString &workspaceId, const QVariant &argument,
                                             QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<Controller>(workspaceId, argument)) {
    setObjectName(QStringLiteral("ManageWorkspaceScreen"));
    // Callbacks below may run after the page or its controller is destroyed; these pointers then
    // turn null and the callbacks do nothing.
    const QPointer<ManageWorkspaceScreen> self(this);
    const QPointer<Controller> controller = m_controller;
    m_menu = new ManageWorkspaceMenu(
        [self] { startDetached(exportFrom(self), QStringLiteral("Exporting the workspace's orders")); },
        [controller] {
            if (controller)
                startDetached(controller->goToCreatePriceList(), QStringLiteral("Creating a price list"));
        });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(MyLayout::pagePadding, 0, MyLayout::pagePadding, 0);
    m_column->addStretch();
    connect(m_controller, &MyController::refreshed, this, &ManageWorkspaceScreen::onRefreshed);
    // Colours and texts are read while the sections are built, so a new theme or language needs a
    // full rebuild. The returned number is what the destructor uses to unregister.
    m_themeListener =
        ThemeCustomizer::addListener([self](const ThemeCustomizer &before, const ThemeCustomizer &now) {
            if (self && MyController::themeOrLanguageChanged(before, now))
                self->m_main->rebuild();
        });
    m_controller->onInit();
    m_main = new RebuiltSection([self]() -> QWidget * {
        if (!self)
            return nullptr;
        // Nothing to build without the controller: it keeps what it shows.
        return self->m_controller ? self->_buildMain() : self->m_main->content();
    });
    // Goes in above the stretch added earlier, which keeps the section at the top when the page is
    // taller.
    m_column->insertWidget(0, m_main);
}

ManageWorkspaceScreen::~ManageWorkspaceScreen() {
    ThemeCustomizer::removeListener(m_themeListener);
    // Passes this page's own controller instance, not just its type. The pointer is null if the
    // controller has already been destroyed.
    ControllerRegistry::instance().remove(m_controller.data());
}

// The refresh action captures the controller and not the page, and checks it at each call. The
// menu is created by the page but handed to the frame, which shows it as the floating button.
MyLayout *ManageWorkspaceScreen::inFrame(const QString &workspaceId, const QVariant &argument) {
    auto *page = new ManageWorkspaceScreen(workspaceId, argument);
    const QPointer<Controller> controller = page->controller();
    return MyLayout::twoDScrollStyle(
        page, [controller]() { return controller ? refreshWorkspace(controller) : nothing(); }, M::pageSizes,
        page->menu());
}

// An empty list stands for a general refresh. Otherwise several tags may come at once, so the
// section checks are independent of each other, except for the main tag, whose rebuild already
// recreates every section.
void ManageWorkspaceScreen::onRefreshed(const QStringList &tags) {
    if (!m_main)
        return; // a refresh of the controller's start: the page builds its main section after it
    if (tags.contains(Controller::mainTag)) {
        m_main->rebuild();
        return;
    }
    // _buildContent sets m_tabCard last of the section pointers, so when it is set the others are
    // too and need no checks of their own. Keep it last when adding a section.
    if (!m_tabCard)
        return; // no content yet: the main section shows the skeleton or the retry button
    if (tags.isEmpty()) {
        // The chart names its bars in the language of its build.
        m_chart->rebuild();
        m_tabCard->priceListTable()->refresh();
        return;
    }
    if (tags.contains(Controller::updateNameTag)) {
        m_name->rebuild();
    }
    if (tags.contains(Controller::branchesTag))
        m_branches->rebuild();
    if (tags.contains(Controller::usersTag))
        m_users->rebuild();
    if (tags.contains(Controller::ordersTag))
        m_tabCard->ordersTable()->refresh();
    if (tags.contains(Controller::priceListsTag))
        m_tabCard->priceListTable()->refresh();
    if (tags.contains(Controller::tabTag))
        m_tabCard->refresh();
}

// Chooses what the main section shows for the current request state. Called by m_main at each
// rebuild, it returns a new widget that replaces the earlier one.
QWidget *ManageWorkspaceScreen::_buildMain() {
    auto *controller = m_controller.data();
    // The earlier sections go away with the content being replaced. Cleared first, the pointers
    // stay null while the loader or the retry button is shown, and onRefreshed relies on that to
    // skip them.
    m_imagePanel = nullptr;
    m_name = m_branches = m_users = m_chart = nullptr;
    m_tabCard = nullptr;
    switch (controller->requestState()) {
    case Controller::RequestState::initial:
    case Controller::RequestState::loading: {
        auto *loader = new ShimmerPageLoader;
        loader->setAccessibleName(Translator::translate(QStringLiteral("loading")));
        return loader;
    }
    case Controller::RequestState::error:
        return _buildRetry();
    case Controller::RequestState::success:
        return _buildContent();
    }
    // Reached only with a value outside the enum, as each named state returns above.
    return nullptr;
}

// The button only asks the controller to load again. The page itself changes when the controller
// then refreshes the main tag.
QWidget *ManageWorkspaceScreen::_buildRetry() {
    MyText::Overrides look;
    look.color = AdminTheme::primaryOnSurface();
    const QPointer<Controller> controller = m_controller;
    auto *retry = MyButton::text(MyText::titleMedium(QStringLiteral("RETRY"), look), [controller] {
        if (controller)
            startDetached(controller->getWorkspaceModel(), QStringLiteral("Loading the workspace again"));
    });
    retry->setAccessibleName(QStringLiteral("RETRY"));
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(retry, 0, Qt::AlignCenter);
    return box;
}

QWidget *ManageWorkspaceScreen::_buildHeader() {
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    // The floating menu button sits at the top end: the trail stops before it.
    new TrailClearOfMenu(header, layout, M::menuButtonSize + MyLayout::fabEndMargin);
    MyText::Overrides title;
    title.fontWeight = 600;
    layout->addWidget(MyText::titleMedium(Translator::translate(QStringLiteral("workspace")), title));
    layout->addStretch();
    const QList<MyBreadcrumbItem> items{
        MyBreadcrumbItem{Translator::translate(QStringLiteral("workspaces")),
                         QString::fromLatin1(Routes::workspaces),
                         false,
                         {}},
        MyBreadcrumbItem{
            StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("manage_workspace"))),
            {},
            true,
            {}}};
    auto *breadcrumb = new MyBreadcrumb(items);
    // Maximum keeps the trail from growing past its size hint, so the spare width goes to the
    // stretch before it.
    breadcrumb->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // The breadcrumb only reports the route; opening it is left to the navigator, and without one
    // the click has no effect.
    connect(breadcrumb, &MyBreadcrumb::routeRequested, this, [](const QString &route) {
        if (auto *navigator = NavigationService::navigatorKey())
            navigator->open(route);
    });
    layout->addWidget(breadcrumb, 0, Qt::AlignVCenter);
    return header;
}

// Builds the header and below it two columns: profile, branches and users at the side, chart and
// tabs in the main one. The raw controller serves widgets made right here, while the guarded owner
// goes into callbacks and section builders, which can run much later.
QWidget *ManageWorkspaceScreen::_buildContent() {
    Controller *controller = m_controller;
    const QPointer<Controller> owner = m_controller;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(_buildHeader());
    column->addSpacing(M::headerGap);

    auto *grid = new QWidget;
    // The boxes' own inner spacing keeps the columns apart.
    auto *flex = new MyFlex(grid);

    auto *side = new QWidget;
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins({});
    sideColumn->setSpacing(0);
    // The picture and name widgets are made before the profile card because the card takes them
    // in. The name is a section of its own, so a refresh of the name tag redraws it without
    // rebuilding the card around it.
    m_imagePanel = new WorkspaceImageWidget(controller);
    m_name = new RebuiltSection([owner] { return owner ? WorkspacePanels::nameEditor(owner) : new QWidget; });
    sideColumn->addWidget(WorkspacePanels::profile(controller, m_imagePanel, m_name));
    sideColumn->addSpacing(M::panelGap);
    sideColumn->addWidget(WorkspacePanels::addButton(QStringLiteral("add_branch"),
                                                     [owner] {
                                                         if (owner)
                                                             startDetached(owner->goToAddBranch(),
                                                                           QStringLiteral("Adding a branch"));
                                                     }),
                          0, Qt::AlignLeading);
    sideColumn->addSpacing(M::addButtonGap);
    // Should the controller be gone by the time of a rebuild, the section gets an empty widget;
    // the name and users sections do the same.
    m_branches =
        new RebuiltSection([owner] { return owner ? WorkspacePanels::branches(owner) : new QWidget; });
    sideColumn->addWidget(m_branches);
    sideColumn->addSpacing(M::panelGap);
    sideColumn->addWidget(WorkspacePanels::addButton(QStringLiteral("add_user"),
                                                     [owner] {
                                                         if (owner)
                                                             startDetached(owner->goToAddUser(),
                                                                           QStringLiteral("Adding a user"));
                                                     }),
                          0, Qt::AlignLeading);
    sideColumn->addSpacing(M::addButtonGap);
    m_users = new RebuiltSection([owner] { return owner ? WorkspacePanels::users(owner) : new QWidget; });
    sideColumn->addWidget(m_users);
    sideColumn->addStretch();
    flex->addWidget(side, M::sideColumn);

    auto *mainColumn = new QWidget;
    auto *mainLayout = new QVBoxLayout(mainColumn);
    mainLayout->setContentsMargins({});
    mainLayout->setSpacing(0);
    // The data is fetched inside the builder, so each rebuild draws the controller's current
    // figures. Without a controller the card is built from an empty list.
    m_chart = new RebuiltSection([owner] {
        auto *live = owner.data();
        return WorkspaceOrdersChart::card(live ? live->chartData() : QList<OrderChartData>());
    });
    mainLayout->addWidget(m_chart);
    mainLayout->addSpacing(M::panelGap);
    m_tabCard = new WorkspaceTabCard(controller);
    mainLayout->addWidget(m_tabCard);
    mainLayout->addStretch();
    flex->addWidget(mainColumn, M::mainColumn);
    column->addWidget(grid);
    column->addStretch();
    return content;
}

// Waits for the picker, then for the export. The picker is given the top-level window as its host
// instead of this page.
QCoro::Task<void> ManageWorkspaceScreen::exportOrders() {
    const QPointer<ManageWorkspaceScreen> self(this);
    const auto range = co_await ExportOrdersDataRangePicker::pick(window());
    // The page may have been destroyed while the picker was open. self is tested first because
    // reading m_controller needs a living page; a dismissed picker gives no range and ends here
    // too.
    if (!self || !range || !m_controller)
        co_return;
    // From here on only local values are used, so nothing of the page is touched once the export
    // has been waited for.
    const QPointer<Controller> controller = m_controller;
    co_await controller->exportOrders(*range);
}
