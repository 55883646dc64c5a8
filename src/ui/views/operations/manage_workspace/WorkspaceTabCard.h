#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
class QStackedWidget;
class QToolButton;
class WorkspaceOrdersTable;
class WorkspacePriceListTable;

// The card of three tabs under the chart: the orders, the price lists and
// an empty settings tab. The selected tab follows the controller's tab
// index (the "tab" section); choosing a tab sets it.
class WorkspaceTabCard : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceTabCard(ManageWorkspaceController *controller, QWidget *parent = nullptr);

    void refresh();

    const QList<QToolButton *> &tabs() const { return m_tabs; }
    QStackedWidget *views() const { return m_views; }
    WorkspaceOrdersTable *ordersTable() const { return m_orders; }
    WorkspacePriceListTable *priceListTable() const { return m_priceLists; }

private:
    QPointer<ManageWorkspaceController> m_controller;
    QList<QToolButton *> m_tabs;
    QStackedWidget *m_views;
    WorkspaceOrdersTable *m_orders;
    WorkspacePriceListTable *m_priceLists;
};
