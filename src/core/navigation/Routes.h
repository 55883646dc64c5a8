#pragma once

#include "core/navigation/Middlewares.h"

#include <QList>
#include <QString>

// The pages of the console by path. A route names its page; the interface
// maps the name to the widget that builds it.
namespace Routes {
inline constexpr auto root = "/";
inline constexpr auto completeAccountData = "/complete_account_data";
inline constexpr auto dashboard = "/dashboard";
inline constexpr auto login = "/auth/login";
inline constexpr auto myAccount = "/my_account";
inline constexpr auto masterTests = "/operations/master_tests";
inline constexpr auto addMasterTest = "/operations/master_tests/add_master_test";
inline constexpr auto createPlatformUser = "/users/create_platform_user";
inline constexpr auto responsibilitiesPicker = "/users/create_platform_user/responsibilities_picker";
inline constexpr auto platformUsers = "/users/platform_users";
inline constexpr auto workspaces = "/operations/workspaces";
inline constexpr auto addWorkspace = "/operations/workspaces/manage_workspace/add_workspace";
inline constexpr auto manageWorkspace = "/operations/workspaces/manage_workspace";
inline constexpr auto priceListDetails = "/operations/workspaces/manage_workspace/price_list_details";
inline constexpr auto addTestPrice =
    "/operations/workspaces/manage_workspace/price_list_details/add_test_price";
inline constexpr auto editTestPrice =
    "/operations/workspaces/manage_workspace/price_list_details/edit_test_price";
inline constexpr auto addUser = "/operations/workspaces/manage_workspace/add_user";
inline constexpr auto createPriceList = "/operations/workspaces/manage_workspace/create_price_list";
inline constexpr auto addBranch = "/operations/workspaces/manage_workspace/add_branch";
} // namespace Routes

struct Route {
    QString path;
    // The page's class name, e.g. "DashboardPage".
    QString page;
    QList<RouteGuard> guards;
};

// The routes in registration order.
const QList<Route> &getPageRoute();

// Where opening a path leads once the guards have run: the route finally
// opened (null for a path outside the table) and its path.
struct RouteResolution {
    const Route *route = nullptr;
    QString path;
};

// Runs the guards of the path's route in order; the first that names another
// path decides, and that path's guards run in turn. A path outside the table
// runs the sign-in guard.
RouteResolution resolveRoute(const QString &path);
