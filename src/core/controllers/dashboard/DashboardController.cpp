/*
 * Builds the two chart series from fixed figures, dated backwards from a fixed base day, and opens
 * the lists behind the tables through the navigator.
 */
#include "core/controllers/dashboard/DashboardController.h"

#include "core/navigation/NavigationService.h"

namespace {

// Does nothing while there is no navigator.
void openPath(const QString &path) {
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->open(path);
}

} // namespace

DashboardController::DashboardController(QObject *parent)
    : MyController(parent) {
    const QDate base = baseDate();
    // Six points 30 days apart, from 5 March to 2 August 2023; the base day itself has no point.
    m_revenueChartData = {{base.addDays(-180), 20, 24}, {base.addDays(-150), 24, 28},
                          {base.addDays(-120), 22, 26}, {base.addDays(-90), 28, 32},
                          {base.addDays(-60), 26, 30},  {base.addDays(-30), 30, 34}};
    // Six consecutive days, 26 to 31 August 2023.
    m_comparisonChartData = {{base.addDays(-6), 20, 24}, {base.addDays(-5), 24, 28},
                             {base.addDays(-4), 28, 24}, {base.addDays(-3), 26, 32},
                             {base.addDays(-2), 30, 26}, {base.addDays(-1), 28, 32}};
}

void DashboardController::goToTrendingProducts() const {
    openPath(trendingProductsPath);
}

void DashboardController::goToCustomers() const {
    openPath(customersPath);
}
