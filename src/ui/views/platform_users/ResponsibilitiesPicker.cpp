/*
 * Lets the user pick workspaces, and branches within one workspace, then hands the picks to
 * whoever opened the page. The controller holds the state and the widgets are redrawn from it:
 * clicks call the controller, and its refreshed signal leads back to showWorkspaces or
 * rebuildBranchesView. The workspace view is built once and hidden while the controller has a
 * current workspace; the branch view exists only during that time and is built anew on each
 * redraw. Leaving through assign returns the picks, while the back button returns none.
 */
#include "ui/views/platform_users/ResponsibilitiesPicker.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/controllers/platform_users/ResponsibilitiesPickerController.h"
#include "core/navigation/NavigationService.h"
#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/BranchToggleButtons.h"
#include "ui/kit/containers/MyWrapLayout.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/workspaces/WorkspaceColumns.h"
#include "ui/views/operations/workspaces/WorkspacesMetrics.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"

#include <QAction>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Controller = QPointer<ResponsibilitiesPickerController>;

// An argument that cannot be read as picker arguments falls back to default ones, so the
// controller is built in either case.
ResponsibilityPickerArguments argumentsOf(const QVariant &argument) {
    return ResponsibilityPickerArguments::fromArgument(argument).value_or(ResponsibilityPickerArguments{});
}

// This and the two helpers below take their parameters by value, because a coroutine keeps its own
// copies while suspended, whereas the captures of the lambda that started it may be gone. Each
// does nothing if the controller no longer exists.
QCoro::Task<void> loadNextPage(Controller controller) {
    if (controller)
        co_await controller->getWorkspaces();
}

QCoro::Task<void> selectAllOf(Controller controller, bool selected, QList<WorkspaceModelPtr> workspaces) {
    if (controller)
        co_await controller->selectAll(selected, workspaces);
}

QCoro::Task<void> pick(Controller controller, WorkspaceModelPtr workspace) {
    if (controller)
        co_await controller->pickResponsibility(workspace);
}

// The translated text needs a placeholder such as %1, which arg replaces with the count.
QString withCount(const char *key, qsizetype count) {
    return Translator::translate(QString::fromLatin1(key)).arg(count);
}

// Describes one table row as the controller's state stands now; a later pick shows only when the
// rows are made again. The cells must keep the order used by headings and widths, with the date
// last and present only when withDate is set.
TableRow workspaceRow(const WorkspaceModelPtr &workspace, const Controller &controller, bool withDate) {
    TableRow row;
    const bool active = ResponsibilitiesPickerController::isSelectable(*workspace);
    row.cells << WorkspaceColumns::name(*workspace)
              << WorkspaceColumns::mark(WorkspaceColumns::isActive(*workspace))
              << WorkspaceColumns::mark(WorkspaceColumns::isVerified(*workspace));
    // A workspace without a creation date shows "----", not today.
    if (withDate)
        row.cells << WorkspaceColumns::dateTime(workspace->createdAt);
    // Without a controller the row counts as not picked.
    row.selected =
        controller && controller->isWorkspacePicked(ResponsibilitiesPickerController::idOf(*workspace));
    // A workspace that may not be picked is still listed, but dimmed and without selection.
    row.selectable = active;
    row.dimmed = !active;
    // The new state of the row is dropped: the controller is told only which workspace was
    // clicked.
    row.onSelectChanged = [controller, workspace](bool) {
        startDetached(pick(controller, workspace), QStringLiteral("Picking a workspace"));
    };
    return row;
}

// Turns row positions into workspaces and skips positions outside the list. With three workspaces
// and the indexes 0, 2 and 5, the first and the third are returned. This matters for the paged
// table, whose total can be larger than the number of loaded rows.
QList<WorkspaceModelPtr> at(const QList<WorkspaceModelPtr> &workspaces, const QList<int> &indexes) {
    QList<WorkspaceModelPtr> chosen;
    for (const int index : indexes) {
        if (index >= 0 && index < workspaces.size())
            chosen << workspaces.at(index);
    }
    return chosen;
}

QStringList headings(const QStringList &keys) {
    QStringList columns;
    for (const auto &key : keys)
        columns << WorkspaceColumns::heading(key);
    return columns;
}

// Gives three widths, or four with the date; the number must match the headings passed beside it.
QList<TableColumnWidth> widths(bool withDate) {
    QList<TableColumnWidth> columns{WorkspaceColumns::nameWidth(), WorkspaceColumns::markWidth(),
                                    WorkspaceColumns::markWidth()};
    if (withDate)
        columns << WorkspaceColumns::dateTimeWidth();
    return columns;
}

MyText::Overrides whiteText() {
    MyText::Overrides white;
    white.color = Qt::white;
    return white;
}

} // namespace

ResponsibilitiesPicker::ResponsibilitiesPicker(const QVariant &argument, QWidget *parent)
    : QWidget(parent)
    , m_controller(
          ControllerRegistry::instance().replace<ResponsibilitiesPickerController>(argumentsOf(argument))) {
    using namespace PlatformUsersMetrics;
    setObjectName(QStringLiteral("ResponsibilitiesPicker"));
    // A plain child widget does not fill its own background, so without this whatever lies behind
    // it would show through.
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar is built first because it creates m_title, whose text names the scroll area below.
    // It stays outside that area, so it does not scroll away.
    outer->addWidget(_buildBar());

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(m_title->text());
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(MySpacing::x(kPickerPadding));
    m_column->setSpacing(kPickerGap);
    m_workspacesView = _buildWorkspacesView();
    m_column->addWidget(m_workspacesView);
    m_column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The order matters here: the connection is made before loading starts so that no refresh is
    // missed, and showWorkspaces fills the labels and picks the visible widgets before the first
    // data arrives.
    connect(m_controller, &MyController::refreshed, this, &ResponsibilitiesPicker::onRefreshed);
    showWorkspaces();
    startDetached(m_controller->onInit(), QStringLiteral("Loading the workspaces to pick"));
}

ResponsibilitiesPicker::~ResponsibilitiesPicker() {
    ControllerRegistry::instance().remove(m_controller.data());
}

QWidget *ResponsibilitiesPicker::_buildBar() {
    using namespace PlatformUsersMetrics;
    auto *bar = new QWidget;
    bar->setFixedHeight(kPickerBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    m_back = new QToolButton;
    // Back points towards the start of the line, so the arrow is mirrored in right-to-left
    // layouts.
    m_back->setText(LineIcons::glyph(layoutDirection() == Qt::RightToLeft
                                         ? QStringLiteral("lni-arrow-right")
                                         : QStringLiteral("lni-arrow-left")));
    m_back->setFont(LineIcons::font(20));
    m_back->setAutoRaise(true);
    m_back->setAccessibleName(Translator::translate(QStringLiteral("back")));
    m_back->setToolTip(m_back->accessibleName());
    // Pops without a value, so the picks are not handed over.
    connect(m_back, &QToolButton::clicked, this, [] {
        if (auto *navigator = NavigationService::navigatorKey())
            navigator->pop();
    });
    row->addWidget(m_back);
    MyText::Overrides centred;
    centred.alignment = Qt::AlignCenter;
    centred.fontWeight = 600;
    m_title = MyText::titleMedium(
        Translator::translate(QStringLiteral("responsibilities_for_role")).arg(m_controller->userType()),
        centred);
    row->addWidget(m_title, 1);
    // Balances the back button so that the title stays centred.
    row->addSpacing(m_back->sizeHint().width());
    return bar;
}

QWidget *ResponsibilitiesPicker::_buildWorkspacesView() {
    using namespace PlatformUsersMetrics;
    auto *view = new QWidget;
    m_workspacesColumn = new QVBoxLayout(view);
    m_workspacesColumn->setContentsMargins(0, 0, 0, 0);
    m_workspacesColumn->setSpacing(kPickerGap);

    auto *tools = new QWidget;
    auto *wrap = new MyWrapLayout(tools, kPickerPadding, kPickerGap);
    // Created empty and kept as a member, so showWorkspaces can change the count without
    // rebuilding the button.
    m_assignLabel = MyText::labelLarge(QString(), whiteText());
    m_assign = MyButton::rounded(
        m_assignLabel, [this] { assign(); }, MySpacing::xy(16, 10));
    wrap->addWidget(m_assign);
    const Controller controller = m_controller;
    m_search = WorkspaceColumns::searchField(m_controller->search());
    // Clearing the field forgets the results as well.
    connect(m_search->clearAction(), &QAction::triggered, this, [controller] {
        if (auto *live = controller.data())
            live->search()->clearResults();
    });
    wrap->addWidget(m_search);
    m_workspacesColumn->addWidget(tools);

    // A lasting, empty holder between the tools and the table. rebuildSearchSection swaps its
    // contents without having to find their place in the column.
    m_searchSection = new QWidget;
    new QVBoxLayout(m_searchSection);
    m_searchSection->layout()->setContentsMargins(0, 0, 0, 0);
    m_workspacesColumn->addWidget(m_searchSection);

    // The loader and the table both exist from the start; showWorkspaces makes at most one of them
    // visible.
    auto *loader = new ShimmerGridViewLoader(kPickerLoaderCards, kPickerLoaderScale);
    m_tableLoader = loader;
    m_workspacesColumn->addWidget(m_tableLoader);

    CustomPaginatedTable::Settings settings;
    settings.columns = headings({QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("verified"),
                                 QStringLiteral("Created_at")});
    settings.columnWidths = widths(true);
    settings.initialRowsPerPage = kInitialRowsPerPage;
    settings.rowsPerPageOptions = {10, 20, 30, 50, 100};
    settings.columnSpacing = kColumnSpacing;
    // The number the table passes is ignored; the controller decides what to load next.
    settings.loadMore = [controller](int) { return loadNextPage(controller); };
    settings.selectAll = [controller](bool selected, const QList<int> &records) {
        // The check in selectAllOf would come too late, because orderedWorkspaces is read while
        // its arguments are being evaluated.
        if (!controller)
            return;
        startDetached(selectAllOf(controller, selected, at(controller->orderedWorkspaces(), records)),
                      QStringLiteral("Picking every workspace of the page"));
    };
    settings.accessibleName = Translator::translate(QStringLiteral("workspaces"));
    m_table = new CustomPaginatedTable(settings);
    m_workspacesColumn->addWidget(m_table);
    return view;
}

// A refresh with branchesTag redraws the branch view alone, and only while there is a current
// workspace. Every other refresh redraws everything. Entering or leaving a workspace therefore
// needs a refresh without that tag, since only showWorkspaces switches between the two views.
void ResponsibilitiesPicker::onRefreshed(const QStringList &tags) {
    if (tags.isEmpty() || !tags.contains(ResponsibilitiesPickerController::branchesTag)) {
        showWorkspaces();
        return;
    }
    if (auto *controller = m_controller.data(); controller && controller->currentWorkspace())
        rebuildBranchesView();
}

// Brings the labels, the visible view and the rows in line with the controller. It keeps no state
// of its own between calls, so it can run after any change.
void ResponsibilitiesPicker::showWorkspaces() {
    if (!m_controller)
        return;
    const auto &controller = *m_controller;
    m_assignLabel->setText(withCount("assign_responsibilities", controller.picked().size()));
    m_assign->setAccessibleName(m_assignLabel->text());
    m_title->setText(
        Translator::translate(QStringLiteral("responsibilities_for_role")).arg(controller.userType()));

    const bool branches = controller.currentWorkspace() != nullptr;
    m_workspacesView->setVisible(!branches);
    // Called in both cases: without a current workspace it just removes the branch view left from
    // before.
    rebuildBranchesView();
    if (branches)
        return;

    rebuildSearchSection();
    const bool searching = controller.search()->searching();
    // The skeleton shows while sorting, or while loading with no rows yet. When 50 rows are there
    // and the next page is loading, the table stays visible.
    const bool waiting =
        controller.sorting() || (controller.loading() && controller.orderedWorkspaces().isEmpty());
    m_tableLoader->setVisible(!searching && waiting);
    m_table->setVisible(!searching && !waiting);
    const Controller owner = m_controller;
    const QList<WorkspaceModelPtr> rows = controller.orderedWorkspaces();
    // The total is never less than the rows at hand. A reported total of 0 with 50 rows gives 50,
    // while 120 with 50 rows stays 120, which tells the table that more can be loaded.
    const int total = int(std::max<qint64>(controller.total(), rows.size()));
    // The row builder keeps its own copy of the list, so rows made later still match the count
    // given here. An index must be below that count, as at() does not accept others.
    m_table->setRows(int(rows.size()), total,
                     [rows, owner](int index) { return workspaceRow(rows.at(index), owner, true); });
}

// Empties the section, then fills it with one of three things: a skeleton, a message or the table
// of results. When no search is active it stays empty and hidden.
void ResponsibilitiesPicker::rebuildSearchSection() {
    using namespace PlatformUsersMetrics;
    auto *controller = m_controller.data();
    if (!controller)
        return; // nothing to rebuild without the controller
    auto *layout = m_searchSection->layout();
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The widget goes through deleteLater because the refresh may have started from a row inside
    // it.
    while (auto *item = layout->takeAt(0)) {
        if (auto *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Cleared before the early returns, so it does not keep pointing at the discarded table.
    m_searchTable = nullptr;
    const WorkspaceSearch &search = *controller->search();
    m_searchSection->setVisible(search.searching());
    if (!search.searching())
        return;
    // Heights are shares of the window: at 800 pixels the skeleton is 400 high and the table at
    // most 640.
    const int windowHeight = window()->height();
    // Tested before the results, so the message that nothing was found does not appear while the
    // search is still running.
    if (search.loading()) {
        auto *loader = new ShimmerDataTableLoader(WorkspacesMetrics::skeletonColumns,
                                                  WorkspacesMetrics::searchSkeletonRows);
        loader->setFixedHeight(int(windowHeight * kSearchLoaderHeightShare));
        layout->addWidget(loader);
        return;
    }
    if (search.results().isEmpty()) {
        MyText::Overrides primary;
        primary.color = AdminTheme::primaryOnSurface();
        primary.alignment = Qt::AlignCenter;
        auto *message = MyText::bodyLarge(
            Translator::translate(QStringLiteral("no_workspace_with_this_name_found")), primary);
        layout->addWidget(new EmptyTableWidget({}, {message}, WorkspacesMetrics::emptySearchSize));
        return;
    }
    const Controller owner = controller;
    // The rows and the select-all callback share this copy, so the indexes fit the table on screen
    // even if the search results change afterwards.
    const QList<WorkspaceModelPtr> results = search.results();
    PlainDataTable::Settings settings;
    settings.columns =
        headings({QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("verified")});
    settings.columnWidths = widths(false);
    settings.columnSpacing = kColumnSpacing;
    settings.selectAll = [owner, results](bool selected, const QList<int> &indexes) {
        startDetached(selectAllOf(owner, selected, at(results, indexes)),
                      QStringLiteral("Picking every workspace found"));
    };
    settings.accessibleName = Translator::translate(QStringLiteral("workspaces"));
    m_searchTable = new PlainDataTable(settings);
    m_searchTable->setItems<WorkspaceModelPtr>(results, [owner](const WorkspaceModelPtr &workspace) {
        return workspaceRow(workspace, owner, false);
    });
    // A maximum and not a fixed height, so the limit does not force a short list of results to
    // fill it.
    m_searchTable->setMaximumHeight(int(windowHeight * kTableHeightShare));
    layout->addWidget(m_searchTable);
    FocusOrder::placeInPageOrder(m_searchTable);
}

// Removes the old branch view first, then builds a new one if there is a current workspace. The
// button count and the marked branches are set only here, so a changed pick needs another call to
// show.
void ResponsibilitiesPicker::rebuildBranchesView() {
    using namespace PlatformUsersMetrics;
    if (m_branchesView) {
        m_column->removeWidget(m_branchesView);
        m_branchesView->hide();
        m_branchesView->deleteLater();
        m_branchesView = nullptr;
        // The submit button belongs to the discarded view, so its pointer is cleared too. It stays
        // null while the branches load, as no button is built then.
        m_submit = nullptr;
    }
    auto *controller = m_controller.data();
    if (!controller || !controller->currentWorkspace())
        return;
    m_branchesView = new QWidget;
    auto *column = new QVBoxLayout(m_branchesView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kPickerGap);
    MyText::Overrides title;
    title.fontWeight = 600;
    column->addWidget(MyText::titleMedium(Translator::translate(QStringLiteral("select_branches")), title));
    if (controller->branchesLoading()) {
        auto *loader = new ShimmerGridViewLoader(kBranchLoaderCards, 1.0);
        loader->setFixedHeight(kBranchLoaderHeight);
        column->addWidget(loader);
    } else {
        const auto *responsibility = controller->currentRes();
        // A workspace without a responsibility yet starts with no branch marked and a count of 0.
        const QStringList picked = responsibility ? responsibility->branchId : QStringList();
        const Controller owner = controller;
        m_submit = MyButton::rounded(
            MyText::labelLarge(withCount("submit_branches", picked.size()), whiteText()),
            [owner] {
                if (owner)
                    owner->submitBranches();
            },
            MySpacing::xy(16, 10));
        column->addWidget(m_submit, 0, Qt::AlignLeading);
        auto *grid = new BranchToggleButtons(controller->currentWorkspace()->branches, picked,
                                             [owner](const QString &branchId) {
                                                 if (owner)
                                                     owner->selectBranchInRes(branchId);
                                             });
        grid->setAccessibleName(Translator::translate(QStringLiteral("select_branches")));
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(grid);
        scroll->setAccessibleName(grid->accessibleName());
        scroll->setFixedHeight(int(window()->height() * kTableHeightShare));
        column->addWidget(scroll);
    }
    // Position 1 lies between the workspace view at 0, which is hidden but keeps its place, and
    // the closing stretch.
    m_column->insertWidget(1, m_branchesView);
    FocusOrder::placeInPageOrder(m_branchesView);
}

// Closes the picker with the chosen responsibilities as the result. The receiver has to read the
// variant as a QList of PlatformUserResponsibility, and an empty list is passed on like any other.
void ResponsibilitiesPicker::assign() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    // Copied before the pop, so the result does not depend on the controller, which goes away with
    // the picker.
    const QList<PlatformUserResponsibility> picked = controller->picked();
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->pop(QVariant::fromValue(picked));
}
