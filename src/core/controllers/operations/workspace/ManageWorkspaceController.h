#pragma once

#include "core/controllers/MyController.h"
#include "core/utils/DateRange.h"
#include "records/order/TarvexOrderModel.h"
#include "records/price_list/PriceListModel.h"
#include "records/user/UserModelPtr.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceOrdersAnalytics.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class OrdersRepository;
class PriceListsRepository;
class SetupWorkspaceRepository;

// One group of bars of the orders chart: orders the workspace received and
// orders it sent, for one kind of order.
struct OrderChartData {
    QString label;
    double received = 0;
    double sent = 0;

    bool operator==(const OrderChartData &) const = default;
};

// The state of the page of one workspace: the workspace with its order
// counters, its orders page by page, its users and price lists, and every
// change the page makes to them. Widget-free: navigation goes through the
// page stack, outcomes through the snack bar service.
//
// Sections refresh by tag (the constants below); an untagged refresh redraws
// the switch and view cells of the price lists.
class ManageWorkspaceController : public MyController {
    Q_OBJECT
public:
    enum class RequestState { initial, loading, success, error };

    static inline const QString mainTag = QStringLiteral("main");
    static inline const QString usersTag = QStringLiteral("users");
    static inline const QString branchesTag = QStringLiteral("branches");
    static inline const QString ordersTag = QStringLiteral("orders");
    static inline const QString priceListsTag = QStringLiteral("priceLists");
    static inline const QString updateNameTag = QStringLiteral("update_name");
    static inline const QString tabTag = QStringLiteral("tab");

    // The next server page of orders is fetched when the table shows a page
    // whose first row lies this close to the end of what is loaded, or closer.
    static constexpr int kOrdersLoadAhead = 15;
    static constexpr int kTabCount = 3;
    // The address of one order; no page of the console answers it yet.
    static inline const QString orderViewPath =
        QStringLiteral("/operations/workspaces/manage_workspace/order_view");

    // `workspaceId` is the page's "workspaceId" parameter ("" when absent);
    // `argument` the page's argument (a WorkspaceWrapper from the workspaces
    // list, or nothing). Repositories come from the service registry.
    ManageWorkspaceController(QString workspaceId, QVariant argument, QObject *parent = nullptr);
    ~ManageWorkspaceController() override;

    // Starts loading: with a workspace given, its users, orders and price
    // lists at once; without, the workspace first and the lists after it.
    void onInit();

    QCoro::Task<void> getWorkspaceModel();
    QCoro::Task<void> getUsers();
    // At most one load of orders runs at a time: a call while one runs sends
    // nothing (the running one brings that very page) and asks for a check of
    // the loading rule once it ends.
    QCoro::Task<void> getOrders();
    QCoro::Task<void> getPriceLists();

    // The orders table moved to the page whose first row is `firstRow`:
    // loads the next server page when the loaded orders end within
    // kOrdersLoadAhead rows of it.
    QCoro::Task<void> ordersPageShown(int firstRow);
    bool needsMoreOrders(int firstRow) const;

    QCoro::Task<void> updateWorkspaceName(QString name);
    QCoro::Task<void> updateWorkspaceImage(QString imageUrl);
    QCoro::Task<void> updateBranchActivation(BranchModelPtr branch);
    QCoro::Task<void> updateUserActivation(UserModelPtr user);
    QCoro::Task<void> updatePriceListActivation(PriceListModelPtr priceList);
    // Hands the range to the window's downloads controller.
    QCoro::Task<void> exportOrders(DateRange range);

    QCoro::Task<void> goToAddBranch(BranchModelPtr branch = nullptr);
    QCoro::Task<void> goToAddUser(UserModelPtr user = nullptr);
    QCoro::Task<void> goToCreatePriceList();
    void goToPriceListDetails(PriceListModelPtr priceList);
    void goToOrderView(const TarvexOrderModel &order);

    void setTabIndex(int index);
    int tabIndex() const { return m_tabIndex; }

    const QString &workSpaceId() const { return m_workSpaceId; }
    RequestState requestState() const { return m_requestState; }
    const WorkspaceModelPtr &workspace() const { return m_workspace; }
    const std::optional<WorkspaceOrdersAnalytics> &analytics() const { return m_analytics; }
    // The chart's groups from the workspace's analytics, named in the
    // current language; none without analytics.
    QList<OrderChartData> chartData() const;
    const QList<TarvexOrderModel> &orders() const { return m_orders; }
    bool ordersLoading() const { return m_ordersLoading; }
    int orderPage() const { return m_orderPage; }
    const QList<UserModelPtr> &users() const { return m_users; }
    bool usersLoading() const { return m_usersLoading; }
    const QList<PriceListModelPtr> &priceLists() const { return m_priceLists; }
    bool priceListsLoading() const { return m_priceListsLoading; }
    // A price list whose switch waits for the server.
    bool isPriceListBusy(const PriceListModelPtr &priceList) const;
    // The user is active in this workspace (a user without a responsibility
    // for it is not).
    bool isUserActiveHere(const UserModel &user) const;

    // "Name has been Activated" / "... Deactivated".
    static QString activationText(const QString &subject, bool activated);
    // The seven bar groups of the analytics, in the chart's order.
    static QList<OrderChartData> chartDataOf(const WorkspaceOrdersAnalytics &analytics);

private:
    void resetOrders();
    std::optional<QString> currentWorkspaceId() const;

    QString m_workSpaceId;
    QVariant m_argument;
    RequestState m_requestState = RequestState::loading;
    WorkspaceModelPtr m_workspace;
    std::optional<WorkspaceOrdersAnalytics> m_analytics;
    QList<TarvexOrderModel> m_orders;
    bool m_ordersLoading = false;
    int m_orderPage = 0;
    // One orders load at a time; a load that began before the list was
    // emptied (a refresh) drops its answer.
    bool m_ordersLoadRunning = false;
    bool m_ordersCheckAgain = false;
    int m_lastShownOrderRow = 0;
    quint64 m_ordersGeneration = 0;
    QList<UserModelPtr> m_users;
    bool m_usersLoading = false;
    QList<PriceListModelPtr> m_priceLists;
    bool m_priceListsLoading = false;
    QSet<const PriceListModel *> m_busyPriceLists;
    int m_tabIndex = 0;

    std::shared_ptr<SetupWorkspaceRepository> m_workspaceRepository;
    std::shared_ptr<OrdersRepository> m_ordersRepository;
    std::shared_ptr<PriceListsRepository> m_priceListsRepository;
};
