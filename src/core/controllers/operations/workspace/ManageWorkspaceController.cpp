/*
 * Loads one workspace with its users, orders and price lists through three repositories, and sends
 * the page's edits back through them. onInit() comes first: it takes the workspace from the page
 * argument or fetches it, and since the list loads read their id from m_workspace, that has to be
 * set before they start. Coroutines that touch the controller after a wait first check a QPointer
 * to it, because the page may have closed meanwhile. Edits change the shown models only after the
 * server accepts them. Orders alone grow page by page, with a generation counter deciding whether
 * an answer may still be stored.
 */
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/data/orders/repositories/OrdersRepository.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"
#include "records/price_list/PriceListDetailsPageArguments.h"
#include "records/requests/ActivateUserRequestModel.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"
#include "records/workspace/AddUserPageArguments.h"
#include "records/workspace/WorkspaceWrapper.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

const QString kWorkspaceIdParameter = QStringLiteral("workspaceId");

// Builds the one-pair query shared by the branch, user and price list forms opened from here; an
// id of 42 gives workspaceId=42.
QueryParams workspaceQuery(const QString &workspaceId) {
    return {{kWorkspaceIdParameter, workspaceId}};
}

QString textOf(const QString &key) {
    return Translator::translate(key);
}

} // namespace

// Stores the inputs and obtains the repositories; no request starts before onInit().
ManageWorkspaceController::ManageWorkspaceController(QString workspaceId, QVariant argument, QObject *parent)
    : MyController(parent)
    , m_workSpaceId(std::move(workspaceId))
    , m_argument(std::move(argument))
    , m_workspaceRepository(ownRepository<SetupWorkspaceRepository>())
    , m_ordersRepository(ownRepository<OrdersRepository>())
    , m_priceListsRepository(ownRepository<PriceListsRepository>()) {}

ManageWorkspaceController::~ManageWorkspaceController() = default;

void ManageWorkspaceController::onInit() {
    // The type has to match exactly: an empty QVariant or a value of another type takes the else
    // branch, and the workspace is fetched by m_workSpaceId.
    if (m_argument.metaType() == QMetaType::fromType<WorkspaceWrapper>()) {
        const auto wrapper = m_argument.value<WorkspaceWrapper>();
        m_workspace = wrapper.workSpace;
        m_analytics = wrapper.workspaceOrdersAnalytics;
        // A wrapper can arrive with a null workspace. That is an error state in which no request
        // is sent, since the lists would have no id to ask for.
        m_requestState = m_workspace ? RequestState::success : RequestState::error;
        if (m_workspace) {
            // m_workspace is already set here, as these three need. They are started separately,
            // so a list that fails does not hold back the other two.
            startDetached(getUsers(), QStringLiteral("Loading the workspace's users"));
            startDetached(getOrders(), QStringLiteral("Loading the workspace's orders"));
            startDetached(getPriceLists(), QStringLiteral("Loading the workspace's price lists"));
        }
    } else {
        startDetached(getWorkspaceModel(), QStringLiteral("Loading the workspace"));
    }
    // The page shows the three lists as loading until their first answers.
    if (m_requestState != RequestState::error) {
        m_ordersLoading = true;
        m_usersLoading = true;
        m_priceListsLoading = true;
    }
}

// Empty both when no workspace is loaded and when the loaded one has no id; the list loads turn
// either case into an empty string.
std::optional<QString> ManageWorkspaceController::currentWorkspaceId() const {
    return m_workspace ? m_workspace->id : std::nullopt;
}

// Works through a fixed chain: workspace, users, orders, price lists, each awaited before the next
// begins. A failed workspace request ends the chain, while a failed list shows its own error and
// the chain goes on.
QCoro::Task<void> ManageWorkspaceController::getWorkspaceModel() {
    QPointer<ManageWorkspaceController> self(this);
    m_requestState = RequestState::loading;
    refresh({mainTag});
    // This shared_ptr lives in the coroutine frame, so the repository outlasts the request even if
    // the controller is destroyed during the wait. The other requests do the same.
    const auto repository = m_workspaceRepository;
    const auto result = co_await repository->getSpecificWorkspaceWithAnalytics(m_workSpaceId);
    if (!self)
        co_return;
    if (!result.isValue()) {
        m_requestState = RequestState::error;
        // The lists will not be requested after this failure, so the loading flags raised by
        // onInit() have to be lowered here.
        m_usersLoading = m_ordersLoading = m_priceListsLoading = false;
        refresh({mainTag});
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    m_workspace = result.value().workSpace;
    m_analytics = result.value().workspaceOrdersAnalytics;
    m_requestState = RequestState::success;
    refresh({mainTag});
    co_await getUsers();
    if (!self)
        co_return;
    // Has to come before getOrders(): the orders then restart at page 0, and a load still running
    // for the old list cannot turn the new call away.
    resetOrders();
    co_await getOrders();
    if (!self)
        co_return;
    co_await getPriceLists();
}

// Replaces the whole user list on success. On failure the earlier users stay listed, and the
// loading flag is lowered either way.
QCoro::Task<void> ManageWorkspaceController::getUsers() {
    QPointer<ManageWorkspaceController> self(this);
    m_usersLoading = true;
    refresh({usersTag});
    const auto repository = m_workspaceRepository;
    const QString workspaceId = currentWorkspaceId().value_or(QString());
    const auto result = co_await repository->getUsers(workspaceId);
    if (!self)
        co_return;
    if (result.isValue()) {
        m_users.clear();
        // Each user gets its own shared object, so the edit form opened by goToAddUser() can work
        // on the very record the table shows.
        for (const UserModel &user : result.value())
            m_users << std::make_shared<UserModel>(user);
    } else {
        SnackBarService::showError(result.failure().message);
    }
    m_usersLoading = false;
    refresh({usersTag});
}

// Puts the order list back to its start, so the next getOrders() asks for page 0. It sends no
// request and redraws nothing itself.
void ManageWorkspaceController::resetOrders() {
    m_orders.clear();
    m_orderPage = 0;
    // A load still running belongs to the old list: its answer is dropped.
    ++m_ordersGeneration;
    // The dropped load returns before it reaches its own flag handling. Left raised, this flag
    // would make the following getOrders() calls return without a request.
    m_ordersLoadRunning = false;
    m_ordersCheckAgain = false;
}

// Fetches page m_orderPage and appends the orders not listed yet. With A and B listed and a page
// holding B and C, only C is added and the page number moves up by one.
QCoro::Task<void> ManageWorkspaceController::getOrders() {
    if (m_ordersLoadRunning) {
        // Two loads at once would ask for the same page and list it twice.
        m_ordersCheckAgain = true;
        co_return;
    }
    QPointer<ManageWorkspaceController> self(this);
    // Remembered before the wait. If resetOrders() runs during the request, the counter moves on,
    // say from 3 to 4, and this answer, numbered 3, is discarded without touching flags that may
    // by then belong to a newer load.
    const quint64 generation = m_ordersGeneration;
    m_ordersLoadRunning = true;
    m_ordersLoading = true;
    refresh({ordersTag});
    const auto repository = m_ordersRepository;
    const QString workspaceId = currentWorkspaceId().value_or(QString());
    const auto result = co_await repository->getOrders(m_orderPage, workspaceId);
    if (!self || generation != m_ordersGeneration)
        co_return;
    m_ordersLoadRunning = false;
    bool grew = false;
    if (result.isValue()) {
        const auto &page = result.value();
        QSet<QString> listed;
        for (const auto &order : std::as_const(m_orders))
            listed.insert(order.id);
        // A server page that shifted (an order added meanwhile) repeats rows
        // of the page before it; an order is listed once.
        for (const auto &order : page) {
            if (!listed.contains(order.id)) {
                listed.insert(order.id);
                m_orders << order;
                grew = true;
            }
        }
        // Any page with rows moves the number on, even if all its rows were repeats. After an
        // empty page or a failure the number stays, so the next call asks for the same page again.
        if (!page.isEmpty())
            ++m_orderPage;
    } else {
        SnackBarService::showError(result.failure().message);
    }
    m_ordersLoading = false;
    refresh({ordersTag});
    // The wish is read and cleared in one step, so the next load starts without it. The rule is
    // tested with the last row shown, since the table may have moved during the load, and a load
    // that added no orders does not start another.
    const bool checkAgain = std::exchange(m_ordersCheckAgain, false);
    if (checkAgain && grew && needsMoreOrders(m_lastShownOrderRow))
        co_await getOrders();
}

// With 50 orders loaded, a page starting at row 30 leaves 20 rows and needs nothing, while one
// starting at row 35 leaves 15 and asks for more. With no orders loaded the rule holds from row 0
// on.
bool ManageWorkspaceController::needsMoreOrders(int firstRow) const {
    return m_orders.size() - firstRow <= kOrdersLoadAhead;
}

QCoro::Task<void> ManageWorkspaceController::ordersPageShown(int firstRow) {
    // Stored even when this call loads nothing, because a getOrders() already running reads it
    // when it ends.
    m_lastShownOrderRow = firstRow;
    if (needsMoreOrders(firstRow))
        co_await getOrders();
}

// Replaces the price lists as a whole on success; after a failure the earlier ones stay, together
// with their busy marks.
QCoro::Task<void> ManageWorkspaceController::getPriceLists() {
    QPointer<ManageWorkspaceController> self(this);
    m_priceListsLoading = true;
    refresh({priceListsTag});
    const auto repository = m_priceListsRepository;
    const QString workspaceId = currentWorkspaceId().value_or(QString());
    const auto result = co_await repository->getPriceListForWorkspace(workspaceId);
    if (!self)
        co_return;
    if (result.isValue()) {
        m_priceLists.clear();
        // The busy set holds addresses of the objects just taken out of the list, so its entries
        // go with them and the new objects start as not busy.
        m_busyPriceLists.clear();
        for (const PriceListModel &priceList : result.value())
            m_priceLists << std::make_shared<PriceListModel>(priceList);
    } else {
        SnackBarService::showError(result.failure().message);
    }
    m_priceListsLoading = false;
    refresh({priceListsTag});
}

QList<OrderChartData> ManageWorkspaceController::chartData() const {
    return m_analytics ? chartDataOf(*m_analytics) : QList<OrderChartData>();
}

// Labels are translated at the moment of the call, so a change of language shows only once the
// list is built again.
QList<OrderChartData> ManageWorkspaceController::chartDataOf(const WorkspaceOrdersAnalytics &a) {
    // Turns one pair of counters into a bar group: 12 received and 5 sent become 12.0 and 5.0
    // under the translated key.
    const auto group = [](const char *key, qint64 received, qint64 sent) {
        return OrderChartData{textOf(QString::fromLatin1(key)), double(received), double(sent)};
    };
    return {
        group("total_orders", a.receivedOrders, a.sentOrders),
        group("submitted_orders", a.receivedSubmittedOrders, a.sentSubmittedOrders),
        group("pickup_orders", a.receivedPickupOrders, a.sentPickupOrders),
        group("processing_orders", a.receivedProcessingOrders, a.sentProcessingOrders),
        group("canceled_orders", a.receivedCanceledOrders, a.sentCanceledOrders),
        group("pending_orders", a.receivedPendingOrders, a.sentPendingOrders),
        group("finished_orders", a.receivedFinishedOrders, a.sentFinishedOrders),
    };
}

QString ManageWorkspaceController::activationText(const QString &subject, bool activated) {
    return subject + QStringLiteral(" has been ") +
           (activated ? QStringLiteral("Activated") : QStringLiteral("Deactivated"));
}

// The request carries a changed copy, so the page keeps the old name until the server accepts the
// new one, and a failure leaves nothing to undo.
QCoro::Task<void> ManageWorkspaceController::updateWorkspaceName(QString name) {
    if (!m_workspace)
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    // Held through the wait so that the accepted name goes to the object the request was built
    // from, even if a reload has put another one into m_workspace.
    const WorkspaceModelPtr workspace = m_workspace;
    WorkspaceModel::Changes changes;
    changes.name = name;
    const WorkspaceModelPtr copy = workspace->copyWith(changes);
    const auto repository = m_workspaceRepository;
    const auto result = co_await repository->updateWorkspaceName(copy);
    if (!self)
        co_return;
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    workspace->name = name;
    refresh({updateNameTag});
    SnackBarService::showSuccess(QStringLiteral("Workspace name is updated successfully"));
}

// Takes the image's link, not its data, and proceeds like updateWorkspaceName(): a copy is sent,
// and the held workspace changes only after success.
QCoro::Task<void> ManageWorkspaceController::updateWorkspaceImage(QString imageUrl) {
    if (!m_workspace)
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    const WorkspaceModelPtr workspace = m_workspace;
    WorkspaceModel::Changes changes;
    changes.imageUrl = imageUrl;
    const WorkspaceModelPtr copy = workspace->copyWith(changes);
    const auto repository = m_workspaceRepository;
    const auto result = co_await repository->updateWorkspaceImageLnk(copy);
    if (!self)
        co_return;
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    workspace->imageUrl = imageUrl;
    SnackBarService::showSuccess(QStringLiteral("Image is Updated Successfully"));
}

QCoro::Task<void> ManageWorkspaceController::updateBranchActivation(BranchModelPtr branch) {
    if (!branch)
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    // Only 1 counts as active: 1 becomes 0, while 0 or any other value becomes 1.
    const double wanted = branch->active == 1 ? 0 : 1;
    BranchModel::Changes changes;
    changes.active = wanted;
    // The copy sent to the server names this page's workspace; the listed branch itself later
    // receives just the new active value.
    changes.workSpaceId = currentWorkspaceId();
    const BranchModelPtr copy = branch->copyWith(changes);
    const auto repository = m_workspaceRepository;
    const auto result = co_await repository->updateBranch(copy);
    if (!self)
        co_return;
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    branch->active = wanted;
    refresh({branchesTag});
    SnackBarService::showSuccess(activationText(branch->name, wanted == 1));
}

bool ManageWorkspaceController::isUserActiveHere(const UserModel &user) const {
    const auto *responsibility = UserModelX::currentResponsibility(user, currentWorkspaceId());
    return responsibility && responsibility->active == 1;
}

// What is switched is the user's responsibility for this workspace, so the user's roles in other
// workspaces are not changed here.
QCoro::Task<void> ManageWorkspaceController::updateUserActivation(UserModelPtr user) {
    if (!user || !m_workspace)
        co_return;
    if (!UserModelX::currentResponsibility(*user, currentWorkspaceId()))
        co_return; // no role in this workspace: nothing to switch
    QPointer<ManageWorkspaceController> self(this);
    // Read once before the wait. The request, the stored value and the message all derive from it,
    // so they agree even if the record changes meanwhile.
    const bool activeNow = isUserActiveHere(*user);
    ActivateUserRequestModel request;
    request.userId = user->id;
    request.workspaceId = currentWorkspaceId().value_or(QString());
    request.active = activeNow ? QStringLiteral("0") : QStringLiteral("1");
    const auto repository = m_workspaceRepository;
    const auto result = co_await repository->updateUserActivation(request);
    if (!self)
        co_return;
    if (!result.isValue()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // Looked up again: the list of responsibilities may have changed meanwhile.
    if (auto *responsibility = UserModelX::currentResponsibility(*user, currentWorkspaceId()))
        responsibility->active = activeNow ? 0 : 1;
    refresh({usersTag});
    SnackBarService::showSuccess(activationText(QStringLiteral("User"), !activeNow));
}

bool ManageWorkspaceController::isPriceListBusy(const PriceListModelPtr &priceList) const {
    return priceList && m_busyPriceLists.contains(priceList.get());
}

// A price list found in the busy set is skipped, so a second click cannot send another switch
// while the first is pending. The new value travels in a copy, and the listed object changes only
// on success.
QCoro::Task<void> ManageWorkspaceController::updatePriceListActivation(PriceListModelPtr priceList) {
    if (!priceList || isPriceListBusy(priceList))
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    const double wanted = priceList->active == 1 ? 0 : 1;
    PriceListModel::Changes changes;
    changes.active = wanted;
    const PriceListModel copy = priceList->copyWith(changes);
    // Has to precede the refresh, so the redrawn cells already find the price list busy. The
    // coroutine's own shared pointer keeps the object alive, which keeps this address valid as a
    // key during the wait.
    m_busyPriceLists.insert(priceList.get());
    refresh();
    const auto repository = m_priceListsRepository;
    const auto result = co_await repository->updateSpecificPriceList(copy);
    if (!self)
        co_return;
    // Done for both outcomes and before either refresh; otherwise the cells would be redrawn as
    // still busy.
    m_busyPriceLists.remove(priceList.get());
    if (!result.isValue()) {
        refresh();
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    priceList->active = wanted;
    refresh();
    SnackBarService::showSuccess(activationText(QStringLiteral("Price List"), wanted == 1));
}

// Nothing of this controller is used once the wait begins, so no guard is needed after it.
QCoro::Task<void> ManageWorkspaceController::exportOrders(DateRange range) {
    if (!m_workspace)
        co_return;
    auto *downloads = ControllerRegistry::instance().find<DownloadsController>();
    if (!downloads)
        co_return; // the downloads bar registers it with the frame
    // The count comes from the workspace's analytics, not from the orders loaded so far, and is 0
    // without analytics.
    const int count = m_analytics ? int(m_analytics->totalOrders()) : 0;
    const QString workspaceId = m_workspace->id.value_or(QString());
    co_await downloads->downloadOrdersExcelFile(workspaceId, m_workspace->name, range.start.date(),
                                                range.end.date(), count);
}

// Opens the branch form and waits for its result. A null branch asks for a new one; otherwise the
// shared pointer itself is handed over, so the form and the list work on one object.
QCoro::Task<void> ManageWorkspaceController::goToAddBranch(BranchModelPtr branch) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !m_workspace)
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    const WorkspaceModelPtr workspace = m_workspace;
    const QString address = NavigationService::address(QString::fromLatin1(Routes::addBranch),
                                                       workspaceQuery(workspace->id.value_or(QString())));
    const QVariant argument = branch ? QVariant::fromValue(branch) : QVariant();
    const QVariant result = co_await navigator->push(address, argument);
    if (!self)
        co_return;
    // A result that is empty or of another type gives a null pointer here, and the branches stay
    // as they are.
    const auto returned = result.value<BranchModelPtr>();
    if (!returned)
        co_return;
    // An edited branch is the one already listed; only a new one is added.
    if (!branch && !workspace->branches.contains(returned))
        workspace->branches << returned;
    refresh({branchesTag});
}

QCoro::Task<void> ManageWorkspaceController::goToAddUser(UserModelPtr user) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !m_workspace)
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    AddUserPageArguments arguments;
    arguments.workspace = m_workspace;
    arguments.userModel = user;
    const QVariant argument = arguments.toArgument();
    const QString address = NavigationService::address(QString::fromLatin1(Routes::addUser),
                                                       workspaceQuery(m_workspace->id.value_or(QString())));
    const QVariant result = co_await navigator->push(address, argument);
    if (!self)
        co_return;
    const auto returned = result.value<UserModelPtr>();
    if (!returned)
        co_return;
    // The edit form changes the listed user in place; a user is listed once.
    const bool listed = std::any_of(m_users.cbegin(), m_users.cend(), [&](const UserModelPtr &shown) {
        // Matches the same object or the same non-empty id. Users without an id are compared by
        // object alone, so two different new users are not taken for one.
        return shown == returned || (!returned->id.isEmpty() && shown->id == returned->id);
    });
    if (!listed)
        m_users << returned;
    refresh({usersTag});
}

QCoro::Task<void> ManageWorkspaceController::goToCreatePriceList() {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !m_workspace)
        co_return;
    QPointer<ManageWorkspaceController> self(this);
    const QString address = NavigationService::address(QString::fromLatin1(Routes::createPriceList),
                                                       workspaceQuery(m_workspace->id.value_or(QString())));
    const QVariant argument = QVariant::fromValue(m_workspace);
    const QVariant result = co_await navigator->push(address, argument);
    if (!self)
        co_return;
    // The page may hand back a shared pointer or a plain value. A value is moved into a shared
    // object of its own, because the list holds pointers; any other result adds nothing.
    PriceListModelPtr created = result.value<PriceListModelPtr>();
    if (!created && result.metaType() == QMetaType::fromType<PriceListModel>())
        created = std::make_shared<PriceListModel>(result.value<PriceListModel>());
    if (!created)
        co_return;
    m_priceLists << created;
    refresh({priceListsTag});
}

// Opens the page without waiting for a result, so nothing here runs after it closes. A price list
// without an id gives an empty parameter, while the argument still carries the object.
void ManageWorkspaceController::goToPriceListDetails(PriceListModelPtr priceList) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator || !priceList)
        return;
    const QString address =
        NavigationService::address(QString::fromLatin1(Routes::priceListDetails),
                                   {{QStringLiteral("priceListId"), priceList->id.value_or(QString())}});
    PriceListDetailsPageArguments arguments;
    arguments.priceList = priceList;
    navigator->open(address, arguments.toArgument());
}

void ManageWorkspaceController::goToOrderView(const TarvexOrderModel &order) {
    auto *navigator = NavigationService::navigatorKey();
    if (!navigator)
        return;
    const QString address =
        NavigationService::address(orderViewPath, {{QStringLiteral("orderId"), order.id}});
    // The QVariant takes its own copy of the order, so the opened page does not depend on the
    // caller's reference.
    navigator->open(address, QVariant::fromValue(order));
}

// Valid indexes run from 0 to kTabCount - 1, that is 0 to 2. Others are ignored, as is the current
// one, so the tabs redraw only on a real change.
void ManageWorkspaceController::setTabIndex(int index) {
    if (index == m_tabIndex || index < 0 || index >= kTabCount)
        return;
    m_tabIndex = index;
    refresh({tabTag});
}
