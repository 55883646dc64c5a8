/*
 * Puts a downloads icon with a running count into a bar and hangs the downloads panel below it as
 * a popup menu. All bars share one controller, found in or added to the ControllerRegistry by the
 * first bar that needs it. Its refreshed signal drives refreshBadge(), while the menu's open
 * callback drives keepPanelInWindow(). When no controller can be made, the bar still works: the
 * badge counts 0 and the panel gets a null controller, which it shows as an empty list.
 */
#include "ui/views/downloads/DownloadsBar.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/downloads/DownloadsController.h"
#include "core/controllers/downloads/ExportNotifications.h"
#include "core/data/downloads/repositories/DownloadsRepository.h"
#include "core/notifications/FreedesktopNotifier.h"
#include "core/services/Translator.h"
#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/kit/feedback/MyCountBadge.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/downloads/ConsoleWindowPresence.h"
#include "ui/views/downloads/DesktopFileOpener.h"
#include "ui/views/downloads/DownloadsBarMetrics.h"
#include "ui/views/downloads/DownloadsPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace {

// Finds the shared controller or creates it. The lookup comes first, so the opener and the
// notifications are set up only along with a new controller and not once more for each bar.
// Returns null when no DownloadsRepository is registered, and callers must allow for that.
DownloadsController *windowController() {
    auto &registry = ControllerRegistry::instance();
    if (auto *existing = registry.find<DownloadsController>())
        return existing;
    // Without the service registry (a frame shown on its own) there is no
    // history and nothing to export.
    if (!serviceLocator().isRegistered<DownloadsRepository>())
        return nullptr;
    std::shared_ptr<FileOpener> opener = std::make_shared<DesktopFileOpener>();
    auto *controller = registry.put<DownloadsController>(opener);
    // Exports that end while the user works elsewhere are told through the
    // desktop's notifications.
    auto notifier = std::make_shared<FreedesktopNotifier>(QCoreApplication::applicationName(),
                                                          QStringLiteral("com.tarvex.TxpAdmin"));
    new ExportNotifications(controller, notifier, std::make_shared<ConsoleWindowPresence>());
    return controller;
}

} // namespace

DownloadsBar::DownloadsBar(QWidget *parent)
    : QWidget(parent)
    , m_controller(windowController()) {
    setObjectName(QStringLiteral("downloadsBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QToolButton(this);
    m_icon = icon;
    icon->setText(LineIcons::glyph(QStringLiteral("lni-download-1")));
    icon->setFont(LineIcons::font(DownloadsBarMetrics::iconSize));
    icon->setAutoRaise(true);
    // The icon lets mouse events through to the menu widget around it, which does the opening;
    // otherwise the tool button would take the press itself.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setStyleSheet(
        QStringLiteral("color: %1;").arg(AdminTheme::topBar().onBackground.name(QColor::HexArgb)));
    // The badge sits over the icon's top end corner; the layout mirrors it in
    // right-to-left and follows its width ("99+") without resizing the icon.
    m_badge = new MyCountBadge(0, icon);
    // The badge covers part of the icon and must let presses through in the same way.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setLabel(Translator::translate(QStringLiteral("downloads")));
    auto *corner = new QGridLayout(icon);
    corner->setSizeConstraint(QLayout::SetNoConstraint);
    corner->setContentsMargins(0, 0, 0, 0);
    corner->addWidget(m_badge, 0, 0, Qt::AlignTop | Qt::AlignTrailing);
    // The menu keeps both callbacks and runs them later, so they hold weak pointers: a controller
    // deleted by then reaches the panel as null, and a bar already gone is skipped.
    const QPointer<DownloadsController> controller = m_controller;
    const QPointer<DownloadsBar> self(this);
    m_menu = new CustomPopupMenu(
        icon, [controller] { return new DownloadsPanel(controller); }, CustomPopupMenu::Placement::bottom,
        DownloadsBarMetrics::panelOffsetX, 0,
        [self](bool open) {
            if (open && self)
                self->keepPanelInWindow();
        },
        {}, this);
    m_menu->setObjectName(QStringLiteral("downloadsMenu"));
    m_menu->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_menu);
    if (m_controller) {
        connect(m_controller, &MyController::refreshed, this, [this](const QStringList &tags) {
            // An empty tag list counts as a refresh of everything; other refreshes matter only
            // when they carry the list's tag.
            if (tags.isEmpty() || tags.contains(DownloadsController::downloadsTag))
                refreshBadge();
        });
    }
    // Sets the first count and names; it needs the menu, icon and badge to exist already.
    refreshBadge();
}

// Uses the slot's own layout if it has one, since a widget can hold only one, and clears its
// margins either way. The slot becomes the bar's parent and so deletes it. Each call adds another
// bar, so call it once per slot.
DownloadsBar *DownloadsBar::fillSlot(QWidget *slot) {
    auto *layout = slot->layout() ? slot->layout() : new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new DownloadsBar(slot);
    layout->addWidget(bar);
    return bar;
}

int DownloadsBar::badgeCount() const {
    return m_badge->count();
}

// Shows the running count on the badge and repeats it in words for tooltips and screen readers:
// three running downloads add " (3)" to the translated name, none leaves the plain name.
void DownloadsBar::refreshBadge() {
    const int count = m_controller ? m_controller->runningCount() : 0;
    m_badge->setCount(count);
    QString name = Translator::translate(QStringLiteral("downloads"));
    if (count > 0)
        name += QStringLiteral(" (%1)").arg(count);
    m_menu->setAccessibleName(name);
    m_menu->setToolTip(name);
    m_icon->setAccessibleName(name);
}

// Shifts the opened panel sideways only; its height position stays as the menu set it. Does
// nothing while the menu has no content or the content has no parent to measure against.
void DownloadsBar::keepPanelInWindow() {
    QWidget *panel = m_menu->content();
    if (!panel || !panel->parentWidget())
        return;
    // The bar sits near the window's end (its start in right-to-left
    // layouts); the shifted drop-down must not run past either edge.
    const int room = panel->parentWidget()->width() - panel->width() - DownloadsBarMetrics::windowMargin;
    // In a parent 1000 wide, a panel of 296 has room up to x = 1000 - 296 - 8 = 696, so one placed
    // at 720 moves back to 696. In a parent 300 wide the room is -4; std::max raises it to 8,
    // because std::clamp needs an upper bound no lower than its lower one, and the panel then
    // starts at the left margin.
    panel->move(std::clamp(panel->x(), DownloadsBarMetrics::windowMargin,
                           std::max(DownloadsBarMetrics::windowMargin, room)),
                panel->y());
}
