#pragma once

#include "ui/kit/feedback/CustomPopupMenu.h"

#include <QList>

#include <functional>

class QAbstractButton;

// The floating add button of the manage workspace page and its pop-up of
// three entries: the orders export, a new price list, and close (which only
// closes the menu).
class ManageWorkspaceMenu : public CustomPopupMenu {
    Q_OBJECT
public:
    ManageWorkspaceMenu(std::function<void()> exportOrders, std::function<void()> createPriceList,
                        QWidget *parent = nullptr);

    // The entries of the open menu, in order; empty while it is closed.
    QList<QAbstractButton *> entries() const;

private:
    QWidget *buildEntries();

    std::function<void()> m_exportOrders;
    std::function<void()> m_createPriceList;
};
