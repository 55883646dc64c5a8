/*
 * Builds the widgets of the workspaces page once and from then on refills, retitles, shows or
 * hides them. Data comes in through the controller's refreshed signal: its tags decide which table
 * onRefreshed() refills, and chooseSection() then sets what is visible. User actions go the other
 * way, from closures in the rows and buttons to the controller through guarded pointers. The
 * constructor depends on its order: controller first, then the widgets, the signal connection, a
 * first fill, and onInit() last.
 */
#include "ui/views/operations/workspaces/WorkspacesPage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/controllers/operations/workspaces/WorkspacesController.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "records/workspace/WorkspaceWrapperX.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/workspaces/WorkspaceColumns.h"
#include "ui/views/operations/workspaces/WorkspacesMetrics.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// The order is shared by three places: these keys, the widths in buildTable() and the cells in
// pagedRow(). A column added or moved here has to change in all of them, or values end up under
// the wrong heading.
const QStringList tableKeys{
    QStringLiteral("id"),       QStringLiteral("name"),          QStringLiteral("created_at"),
    QStringLiteral("orders"),   QStringLiteral("last_order_at"), QStringLiteral("active"),
    QStringLiteral("verified"), QStringLiteral("action")};
// Must stay in step with the widths in _buildSearchTable() and the cells in searchRow().
const QStringList searchKeys{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("active"),
                             QStringLiteral("verified"), QStringLiteral("action")};

// Translates on every call, which lets retranslate() use it again for a new language.
QStringList headings(const QStringList &keys) {
    QStringList titles;
    for (const auto &key : keys)
        titles << WorkspaceColumns::heading(key);
    return titles;
}

QString pageTitle() {
    return Translator::translate(QStringLiteral("workspaces"));
}

QList<MyBreadcrumbItem> trail() {
    return {{pageTitle(), QString::fromLatin1(Routes::workspaces), true, {}}};
}

// Received and sent orders added up, so 3 received and 2 sent give 5; a row without analytics
// shows 0.
qint64 ordersOf(const WorkspaceWrapper &row) {
    if (!row.workspaceOrdersAnalytics)
        return 0;
    return row.workspaceOrdersAnalytics->receivedOrders + row.workspaceOrdersAnalytics->sentOrders;
}

// The pointer is taken by value so that the coroutine frame holds its own copy; a reference could
// dangle once the coroutine is suspended. With a null controller the task finishes without a
// request.
QCoro::Task<void> reloadList(QPointer<WorkspacesController> controller) {
    if (controller)
        co_await controller->reload();
}

QCoro::Task<void> loadMore(QPointer<WorkspacesController> controller) {
    if (controller)
        co_await controller->getWorkspaces();
}

} // namespace

// row.workSpace must be set, as it is dereferenced straight away. The busy state is read while the
// row is built, so a change shows when updateTable() has the rows built again.
TableRow WorkspacesPage::pagedRow(const QPointer<WorkspacesController> &controller,
                                  const WorkspaceWrapper &row) {
    const auto &workspace = *row.workSpace;
    const auto id = workspace.id.value_or(QString());
    // The workspace's name is part of the switch's name, as in "Active: Acme", because the same
    // two switches repeat on every row.
    const auto activeName =
        WorkspaceColumns::heading(QStringLiteral("active")) + QStringLiteral(": ") + workspace.name;
    const auto verifiedName =
        WorkspaceColumns::heading(QStringLiteral("verified")) + QStringLiteral(": ") + workspace.name;
    // Copied into the switch callbacks, which run after this call has returned, when the row
    // reference may no longer be valid.
    const auto handle = row.workSpace;

    TableRow tableRow;
    // The cells follow the order of tableKeys.
    tableRow.cells << WorkspaceColumns::id(workspace) << WorkspaceColumns::name(workspace)
                   << WorkspaceColumns::dateTime(workspace.createdAt)
                   << TableCell::label(QString::number(ordersOf(row)))
                   << WorkspaceColumns::dateTime(WorkspaceWrapperX::lastOrderAt(row));
    // While a change of this workspace is under way a spinner takes the place of the switch, so it
    // cannot be flipped a second time. With a null controller live is null too, and the plain
    // switch is shown.
    const auto *live = controller.data();
    if (live && live->isActivationBusy(id))
        tableRow.cells << TableCell::spinner(activeName);
    else
        tableRow.cells << TableCell::toggle(
            activeName, WorkspaceColumns::isActive(workspace), [controller, handle](bool) {
                // The new position of the switch is ignored: the controller is given the workspace
                // and no target value.
                if (controller)
                    startDetached(controller->changeWorkspaceActivationValue(handle),
                                  QStringLiteral("Changing a workspace's activation"));
            });
    // Verification has its own busy flag, so one switch can spin while the other stays usable.
    if (live && live->isVerifyBusy(id))
        tableRow.cells << TableCell::spinner(verifiedName);
    else
        tableRow.cells << TableCell::toggle(verifiedName, WorkspaceColumns::isVerified(workspace),
                                            [controller, handle](bool) {
                                                if (controller)
                                                    startDetached(controller->updateWorkspaceVerify(handle),
                                                                  QStringLiteral("Verifying a workspace"));
                                            });
    // Holds a copy of the whole row, because goToManageWorkspace() takes the wrapper as well as
    // the id.
    tableRow.cells << WorkspaceColumns::open([controller, id, row] {
        if (controller)
            controller->goToManageWorkspace(id, row);
    });
    return tableRow;
}

namespace {

// A search result is a bare workspace without the analytics wrapper. Its states are therefore
// shown as marks and not as switches, there are no order columns, and opening it goes by id alone
// through a separate controller method.
TableRow searchRow(const QPointer<WorkspacesController> &controller, const WorkspaceModelPtr &workspace) {
    const auto id = workspace->id.value_or(QString());
    TableRow row;
    row.cells << WorkspaceColumns::id(*workspace) << WorkspaceColumns::name(*workspace)
              << WorkspaceColumns::mark(WorkspaceColumns::isActive(*workspace))
              << WorkspaceColumns::mark(WorkspaceColumns::isVerified(*workspace))
              << WorkspaceColumns::open([controller, id] {
                     if (controller)
                         controller->goToManageWorkspaceFromSearch(id);
                 });
    return row;
}

} // namespace

// The controller is made in the initializer list because the tool row and the paged table capture
// it while they are built.
WorkspacesPage::WorkspacesPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<WorkspacesController>()) {
    setObjectName(QStringLiteral("WorkspacesPage"));
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(WorkspacesMetrics::pageSidePadding, 0, WorkspacesMetrics::pageSidePadding, 0);
    m_outer->setSpacing(WorkspacesMetrics::toolGap);
    m_header = new MyPageHeader(pageTitle(), trail());
    m_outer->addWidget(m_header);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins({});
    column->setSpacing(0);
    _buildToolRow(column);
    column->addWidget(MySpacing::height(WorkspacesMetrics::toolGap));
    // From here on the progress bar, skeletons, tables and empty notice are stacked in one column;
    // chooseSection() decides which of them show.
    m_progress = new MyLinearProgress;
    m_progress->setAccessibleName(Translator::translate(QStringLiteral("loading")));
    column->addWidget(m_progress);
    m_skeleton =
        new ShimmerDataTableLoader(WorkspacesMetrics::skeletonColumns, WorkspacesMetrics::skeletonRows);
    column->addWidget(m_skeleton);
    m_table = buildTable(m_controller);
    column->addWidget(m_table);
    m_searchSkeleton =
        new ShimmerDataTableLoader(WorkspacesMetrics::skeletonColumns, WorkspacesMetrics::searchSkeletonRows);
    column->addWidget(m_searchSkeleton);
    _buildSearchTable();
    column->addWidget(m_searchTable);
    // Created without text; retranslate() fills it in below, as it does for the label of the
    // create button.
    m_noResultsText = MyText::bodyMedium(
        QString(), {.color = AdminTheme::primaryOnSurface(), .alignment = Qt::AlignCenter});
    m_noResults = new EmptyTableWidget({}, {m_noResultsText}, WorkspacesMetrics::emptySearchSize);
    column->addWidget(m_noResults);

    MyCard::Options card;
    card.padding = QMargins(WorkspacesMetrics::cardPadding, WorkspacesMetrics::cardPadding,
                            WorkspacesMetrics::cardPadding, WorkspacesMetrics::cardPadding);
    m_outer->addWidget(new MyCard(body, card));
    m_outer->addStretch();

    // Connected once all widgets exist, since onRefreshed() touches them without null checks.
    connect(m_controller, &MyController::refreshed, this, &WorkspacesPage::onRefreshed);
    retranslate();
    // A page size the user chose on an earlier run decides the first request too.
    if (m_table->paging().rowsPerPage != initialRowsPerPage)
        m_controller->onChangePageSize(m_table->paging().rowsPerPage);
    // Filling the tables and choosing the section before onInit() gives the page a settled look
    // before the first load starts.
    updateTable();
    updateSearchTable();
    chooseSection();
    // Last, so that a refresh sent from within onInit() already finds the page complete and
    // connected.
    m_controller->onInit();
}

// Names the instance this page created; the pointer is null if the controller was destroyed
// earlier.
WorkspacesPage::~WorkspacesPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// The refresh action captures the controller and not the page, so it does not depend on the page
// still being there. The page itself must not be null.
MyLayout *WorkspacesPage::frame(WorkspacesPage *page) {
    const QPointer<WorkspacesController> controller = page->controller();
    return MyLayout::twoDScrollStyle(
        page, [controller] { return reloadList(controller); }, QStringLiteral("sm-1060"));
}

void WorkspacesPage::_buildToolRow(QVBoxLayout *column) {
    m_tools = new QWidget;
    m_toolLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_tools);
    m_toolLayout->setContentsMargins({});
    m_toolLayout->setSpacing(WorkspacesMetrics::toolGap);
    // Built without a parent; adding it to the layout of m_tools below hands it over to that
    // widget.
    m_searchField = WorkspaceColumns::searchField(m_controller->search());
    m_searchField->setFixedWidth(WorkspacesMetrics::searchFieldWidth);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins({});
    auto *icon = new QLabel(LineIcons::glyph(QStringLiteral("lni-plus")));
    icon->setFont(LineIcons::font(WorkspacesMetrics::createIconSize));
    icon->setStyleSheet(QStringLiteral("color: white;"));
    m_createLabel = MyText::labelLarge(QString(), {.color = QColor(Qt::white)});
    row->addWidget(icon);
    row->addWidget(m_createLabel);
    const QPointer<WorkspacesController> controller = m_controller;
    m_createButton = MyButton::rounded(
        content,
        [controller] {
            if (controller)
                startDetached(controller->goToCreateWorkSpace(), QStringLiteral("Creating a workspace"));
        },
        QMargins(16, 10, 16, 10));

    m_toolLayout->addWidget(m_searchField);
    // The stretch pushes the search field and the create button to opposite ends while they share
    // a row.
    m_toolLayout->addStretch();
    m_toolLayout->addWidget(m_createButton);
    column->addWidget(m_tools);
}

// Static and fed by the controller pointer alone, so the table can be built without a page. The
// widths are listed in the order of tableKeys.
CustomPaginatedTable *WorkspacesPage::buildTable(const QPointer<WorkspacesController> &controller) {
    CustomPaginatedTable::Settings settings;
    settings.columns = headings(tableKeys);
    settings.columnWidths = {
        WorkspaceColumns::idWidth(),       WorkspaceColumns::nameWidth(),
        WorkspaceColumns::dateTimeWidth(), TableColumnWidth::fixedAt(WorkspacesMetrics::ordersColumnWidth),
        WorkspaceColumns::dateTimeWidth(), WorkspaceColumns::markWidth(),
        WorkspaceColumns::markWidth(),     WorkspaceColumns::openWidth()};
    // A size remembered under pageSizeKey can take the place of this default. That is why the
    // constructor compares the two: with 20 remembered, 20 differs from 50 and the controller is
    // told before its first request.
    settings.initialRowsPerPage = initialRowsPerPage;
    settings.rowsPerPageOptions = {10, 15, 20, 30, 50, 100};
    settings.pageSizeKey = pageSizeKey;
    settings.columnSpacing = 30;
    // The count the table passes is dropped. The lambda forwards to loadMore() instead of being a
    // coroutine itself, because captures live in the lambda object and not in the coroutine frame.
    settings.loadMore = [controller](int) { return loadMore(controller); };
    settings.rowsPerPageChanged = [controller](int rows) {
        if (controller)
            controller->onChangePageSize(rows);
    };
    settings.accessibleName = pageTitle();
    return new CustomPaginatedTable(settings);
}

void WorkspacesPage::_buildSearchTable() {
    PlainDataTable::Settings settings;
    settings.columns = headings(searchKeys);
    settings.columnWidths = {WorkspaceColumns::idWidth(), WorkspaceColumns::nameWidth(),
                             WorkspaceColumns::markWidth(), WorkspaceColumns::markWidth(),
                             WorkspaceColumns::openWidth()};
    // With a share of 0.8 and a minimum of 800, a window 1200 wide gives a table of 960, while one
    // of 900 gives 800, since 720 would be too narrow.
    settings.windowWidthShare = WorkspacesMetrics::searchTableWidthShare;
    settings.minimumWidth = WorkspacesMetrics::searchTableMinimumWidth;
    settings.accessibleName = Translator::translate(QStringLiteral("search_workspaces"));
    m_searchTable = new PlainDataTable(settings);
}

// No tags means that everything may have changed, the language included. The two tag checks are
// then false, so nothing is filled twice. The section is chosen again in every case, because
// loading and searching can change along with the data.
void WorkspacesPage::onRefreshed(const QStringList &tags) {
    if (tags.isEmpty()) {
        retranslate();
        updateTable();
        updateSearchTable();
    }
    if (tags.contains(WorkspacesController::workspacesTag))
        updateTable();
    if (tags.contains(WorkspacesController::searchTag))
        updateSearchTable();
    chooseSection();
}

void WorkspacesPage::retranslate() {
    m_header->title()->setText(pageTitle());
    m_header->breadcrumb()->setItems(trail());
    m_createLabel->setText(
        StringExtensions::capitalizeWords(Translator::translate(QStringLiteral("createWorkspace"))));
    // Read back from the label, so it has to come after the label's text is set.
    m_createButton->setAccessibleName(m_createLabel->text());
    m_noResultsText->setText(Translator::translate(QStringLiteral("no_workspace_with_this_name_found")));
    // The colour given at construction was a fixed value, so it is fetched again here to follow
    // the theme.
    m_noResultsText->setTextColor(AdminTheme::primaryOnSurface());
    m_table->view()->rowsModel()->setColumns(headings(tableKeys));
    m_table->setTableName(pageTitle());
    m_searchTable->view()->rowsModel()->setColumns(headings(searchKeys));
    m_searchTable->view()->setAccessibleName(Translator::translate(QStringLiteral("search_workspaces")));
}

void WorkspacesPage::updateTable() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    // A copy of the list that the row builder keeps. The table may ask for a row later, and the
    // index must still fit the count given here even if the controller's list has changed by then.
    const auto rows = controller->workspaces();
    const QPointer<WorkspacesController> owner = controller;
    // The first number is the rows loaded so far and the second the total, for example 50 of 120;
    // the table needs both to know that more can be loaded.
    m_table->setRows(static_cast<int>(rows.size()), static_cast<int>(controller->totalCount()),
                     [owner, rows](int index) { return pagedRow(owner, rows[index]); });
}

void WorkspacesPage::updateSearchTable() {
    if (!m_controller)
        return;
    const QPointer<WorkspacesController> controller = m_controller;
    m_searchTable->setItems<WorkspaceModelPtr>(
        m_controller->search()->results(),
        [controller](const WorkspaceModelPtr &workspace) { return searchRow(controller, workspace); });
}

// While searching, the list's widgets are hidden and one of search skeleton, results or empty
// notice shows. Otherwise a first load shows the skeleton, a later load shows the table with the
// progress bar above it, and a finished load shows the table even when it has no rows.
void WorkspacesPage::chooseSection() {
    const auto *controller = m_controller.data();
    if (!controller)
        return;
    const auto *search = controller->search();
    const bool searching = search->searching();
    const bool firstLoad = controller->loading() && controller->workspaces().isEmpty();
    m_progress->setVisible(!searching && controller->loading() && !controller->workspaces().isEmpty());
    m_skeleton->setVisible(!searching && firstLoad);
    m_table->setVisible(!searching && !firstLoad);
    // Loading wins over results, so those of the previous text are hidden while a new search runs.
    m_searchSkeleton->setVisible(searching && search->loading());
    m_searchTable->setVisible(searching && !search->loading() && !search->results().isEmpty());
    m_noResults->setVisible(searching && !search->loading() && search->results().isEmpty());
}

void WorkspacesPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeTools();
}

// At 576 and wider the tools share a row; at 575 they are stacked.
void WorkspacesPage::placeTools() {
    const bool oneRow = width() >= WorkspacesMetrics::toolRowFromWidth;
    m_toolLayout->setDirection(oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In the stacked layout the leading edge keeps the tools on the side where reading starts,
    // also in right-to-left languages. The empty alignment undoes this when the page grows wide
    // again.
    m_toolLayout->setAlignment(m_createButton, oneRow ? Qt::Alignment() : Qt::AlignLeading);
    m_toolLayout->setAlignment(m_searchField, oneRow ? Qt::Alignment() : Qt::AlignLeading);
}
