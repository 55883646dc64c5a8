#pragma once

#include "core/controllers/dashboard/DashboardController.h"

#include <QList>

class QChartView;

// The two sample charts of the dashboard: the revenue over months as smooth
// lines and the product comparison over days as columns. Both name their
// series "Product A" and "Product B" in the current language.
namespace DashboardCharts {

QChartView *revenue(const QList<DashboardChartPoint> &points);
QChartView *comparison(const QList<DashboardChartPoint> &points);

// "Product A" / "Product B" in the current language.
QString seriesName(bool first);

} // namespace DashboardCharts
