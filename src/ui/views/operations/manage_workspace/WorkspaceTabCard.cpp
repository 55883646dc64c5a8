/*
 * Puts a bar of tab buttons above a stack of pages inside one card. The controller holds the
 * selected index: a click stores it there, and refresh reads it back to style the buttons and
 * switch the page. Button, page and index are tied together only by position, so the three must
 * keep the same order. Refreshing the card does not refresh the tables in it, which have their own
 * refresh.
 */
#include "ui/views/operations/manage_workspace/WorkspaceTabCard.h"

#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/services/Translator.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"
#include "ui/views/operations/manage_workspace/WorkspaceOrdersTable.h"
#include "ui/views/operations/manage_workspace/WorkspacePriceListTable.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;

// The pages are created without a parent and are taken over by the stack when they are added to
// it. Each table already draws itself in its own constructor.
WorkspaceTabCard::WorkspaceTabCard(ManageWorkspaceController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_views(new QStackedWidget)
    , m_orders(new WorkspaceOrdersTable(controller))
    , m_priceLists(new WorkspacePriceListTable(controller)) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(12);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(0);
    // The order fixes the meaning of the index: 0 is the orders, 1 the price lists and 2 the
    // settings. The pages are added to the stack below in the same order.
    const QStringList labels{Translator::translate(QStringLiteral("Orders")),
                             Translator::translate(QStringLiteral("price_lists")),
                             QStringLiteral("Settings")};
    for (int i = 0; i < labels.size(); ++i) {
        auto *tab = new QToolButton;
        tab->setText(labels[i]);
        tab->setAccessibleName(labels[i]);
        tab->setCheckable(true);
        tab->setAutoRaise(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setFixedHeight(M::tabHeight);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The position is captured by value, since the loop variable is gone by the time of a
        // click.
        connect(tab, &QToolButton::clicked, this, [this, i] {
            if (m_controller)
                m_controller->setTabIndex(i);
            // Needed even when the selected tab is clicked again: a checkable button unchecks
            // itself on that click, and refresh checks it again.
            refresh();
        });
        bar->addWidget(tab, 1);
        m_tabs << tab;
    }
    column->addLayout(bar);
    m_views->addWidget(m_orders);
    m_views->addWidget(m_priceLists);
    auto *settings = new QWidget;
    settings->setAccessibleName(QStringLiteral("Settings"));
    m_views->addWidget(settings);
    // One fixed height for all pages keeps the card from changing size when the tab changes.
    m_views->setFixedHeight(M::tabViewHeight);
    column->addWidget(m_views);

    MyCard::Options options;
    options.borderRadius = M::cardRadius;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins({});
    outer->addWidget(new MyCard(content, options));
    // Comes last because it needs the buttons and the pages in place.
    refresh();
}

void WorkspaceTabCard::refresh() {
    auto *controller = m_controller.data();
    // Falls back to the first tab once the controller is gone.
    const int index = controller ? controller->tabIndex() : 0;
    const QColor primary = AdminTheme::primaryOnSurface();
    QColor tint = AdminTheme::content().primary;
    tint.setAlpha(M::tintAlpha);
    const QColor text = AdminTheme::content().onBackground;
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool selected = i == index;
        m_tabs[i]->setChecked(selected);
        m_tabs[i]->setFont(AppFonts::poppins(selected ? QFont::DemiBold : QFont::Medium, 14));
        // Both states set a complete style, so a tab that loses the selection also loses the tint
        // and the rounded corners.
        m_tabs[i]->setStyleSheet(
            selected ? QStringLiteral("QToolButton { background: rgba(%1,%2,%3,%4); color: %5; border: none; "
                                      "border-radius: %6px; }")
                           .arg(tint.red())
                           .arg(tint.green())
                           .arg(tint.blue())
                           .arg(tint.alpha())
                           .arg(primary.name())
                           .arg(M::tabRadius)
                     : QStringLiteral("QToolButton { background: transparent; color: %1; border: none; }")
                           .arg(text.name()));
    }
    m_views->setCurrentIndex(index);
}
