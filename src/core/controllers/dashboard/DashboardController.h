#pragma once

#include "core/controllers/MyController.h"
#include "core/navigation/Routes.h"
#include "records/master_test/MasterTestModel.h"
#include "records/workspace/WorkspaceModel.h"

#include <QDate>
#include <QList>

#include <memory>

// One sample point of a dashboard chart: a day and the values of its two series.
struct DashboardChartPoint {
    QDate date;
    double first = 0;
    double second = 0;
};

// The dashboard's fixed sample figures. Nothing is fetched: the two tables
// stay empty and the charts show the same points on every start.
class DashboardController : public MyController {
    Q_OBJECT
public:
    // The lists behind the two tables: the master tests and the workspaces.
    static inline const QString trendingProductsPath = QString::fromLatin1(Routes::masterTests);
    static inline const QString customersPath = QString::fromLatin1(Routes::workspaces);

    explicit DashboardController(QObject *parent = nullptr);

    // The day the sample series count back from.
    static QDate baseDate() { return QDate(2023, 9, 1); }

    const QList<DashboardChartPoint> &revenueChartData() const { return m_revenueChartData; }
    const QList<DashboardChartPoint> &comparisonChartData() const { return m_comparisonChartData; }
    const QList<MasterTestModel> &trendingProducts() const { return m_trendingProducts; }
    const QList<std::shared_ptr<WorkspaceModel>> &customers() const { return m_customers; }

    // The "view all" links of the two tables.
    void goToTrendingProducts() const;
    void goToCustomers() const;

private:
    QList<DashboardChartPoint> m_revenueChartData;
    QList<DashboardChartPoint> m_comparisonChartData;
    QList<MasterTestModel> m_trendingProducts;
    QList<std::shared_ptr<WorkspaceModel>> m_customers;
};
