#pragma once

#include <QPointer>
#include <QWidget>

class CustomPaginatedTable;
class EmptyTableWidget;
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
class MyLinearProgress;
class QVBoxLayout;

// The orders tab: a thin progress line while orders load, then the orders
// loaded so far ten to a page (moving to a page near the end of them loads
// the next server page), or the empty placeholder. The table stays the same
// across refreshes, so the page on show stays where the user left it.
class WorkspaceOrdersTable : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("You didn't receive any orders yet");

    explicit WorkspaceOrdersTable(ManageWorkspaceController *controller, QWidget *parent = nullptr);

    // Redraws from the controller (the "orders" section).
    void refresh();

    MyLinearProgress *progress() const { return m_progress; }
    // Null while no order is loaded.
    CustomPaginatedTable *table() const { return m_table; }
    EmptyTableWidget *placeholder() const { return m_placeholder; }

private:
    QPointer<ManageWorkspaceController> m_controller;
    QVBoxLayout *m_column;
    MyLinearProgress *m_progress;
    CustomPaginatedTable *m_table = nullptr;
    EmptyTableWidget *m_placeholder = nullptr;
};
