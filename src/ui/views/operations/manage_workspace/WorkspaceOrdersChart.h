#pragma once

#include "core/controllers/operations/workspace/ManageWorkspaceController.h"

#include <QList>
#include <QString>

class QChartView;
class QWidget;

// The orders card of the manage workspace page: its title with the two
// legend chips, and a column chart with a group of two bars (received,
// sent) per kind of order.
namespace WorkspaceOrdersChart {

QWidget *card(const QList<OrderChartData> &data);
// The chart alone; its accessible name is the card's title, its
// description the figures of both series, and Tab reaches it.
QChartView *chart(const QList<OrderChartData> &data);
// "Received: Total orders 34, Submitted orders 8, ...; Sent: ...".
QString description(const QList<OrderChartData> &data);

} // namespace WorkspaceOrdersChart
