#pragma once

#include <QPointer>
#include <QWidget>

class CustomPaginatedTable;
class EmptyTableWidget;
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
class ShimmerDataTableLoader;

// The price lists tab: a skeleton while they load, then the workspace's
// price lists ten to a page with their activation switch and a way to their
// details, or the empty placeholder that tells how to create one.
class WorkspacePriceListTable : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral(
        "You didn't create any price lists yet.\n  Create one by clicking on ( + ) button on the top "
        "right.\n  Then click create price list. ");

    explicit WorkspacePriceListTable(ManageWorkspaceController *controller, QWidget *parent = nullptr);

    // Redraws from the controller (the "priceLists" section and every
    // untagged refresh, which the switch and view cells follow).
    void refresh();

    ShimmerDataTableLoader *skeleton() const { return m_skeleton; }
    CustomPaginatedTable *table() const { return m_table; }
    EmptyTableWidget *placeholder() const { return m_placeholder; }

private:
    void clear();

    QPointer<ManageWorkspaceController> m_controller;
    ShimmerDataTableLoader *m_skeleton = nullptr;
    CustomPaginatedTable *m_table = nullptr;
    EmptyTableWidget *m_placeholder = nullptr;
};
