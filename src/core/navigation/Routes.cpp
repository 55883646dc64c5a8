#include "core/navigation/Routes.h"

namespace {

using enum RouteGuard;

// Guards redirect only to the login page (no guards) and the profile form
// (auth only), so a chain is at most two long; the bound only protects
// against a future table that loops.
constexpr int kMaxRedirects = 8;

} // namespace

const QList<Route> &getPageRoute() {
    static const QList<Route> routes{
        {Routes::root, "DashboardPage", {auth, account}},
        {Routes::completeAccountData, "CompleteAccountDataPage", {auth}},
        {Routes::dashboard, "DashboardPage", {auth, account}},
        {Routes::login, "LoginPage", {}},
        {Routes::myAccount, "AccountPage", {auth, account}},
        {Routes::masterTests, "MasterTestsListPage", {auth}},
        {Routes::addMasterTest, "CreateMasterTestPage", {auth}},
        {Routes::createPlatformUser, "CreatePlatformUserPage", {auth}},
        {Routes::responsibilitiesPicker, "ResponsibilitiesPicker", {auth}},
        {Routes::platformUsers, "PlatformUsersPage", {auth}},
        {Routes::workspaces, "WorkspacesPage", {auth}},
        {Routes::addWorkspace, "AddWorkSpacePage", {auth}},
        {Routes::manageWorkspace, "ManageWorkspaceScreen", {auth}},
        {Routes::priceListDetails, "PriceListDetailsPage", {auth}},
        {Routes::addTestPrice, "AddTestPricingToPriceListPage", {auth}},
        {Routes::editTestPrice, "EditTestPricingDataPage", {auth}},
        {Routes::addUser, "AddUserScreen", {auth}},
        {Routes::createPriceList, "CreatePriceListPage", {auth}},
        {Routes::addBranch, "CreateBranchScreen", {auth}},
    };
    return routes;
}

RouteResolution resolveRoute(const QString &path) {
    RouteResolution resolution{nullptr, path};
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        const auto &routes = getPageRoute();
        const auto it = std::find_if(routes.begin(), routes.end(),
                                     [&](const Route &route) { return route.path == resolution.path; });
        if (it == routes.end()) {
            // An address the console has no page for is still for signed-in
            // users only: a visitor meets the sign-in page, as on every page.
            if (const auto elsewhere = AuthMiddleware::redirect()) {
                resolution.path = *elsewhere;
                continue;
            }
            return {nullptr, resolution.path};
        }
        std::optional<QString> elsewhere;
        for (const RouteGuard guard : it->guards) {
            if ((elsewhere = redirectOf(guard)))
                break;
        }
        if (!elsewhere)
            return {&*it, resolution.path};
        resolution.path = *elsewhere;
    }
    return {nullptr, resolution.path};
}
