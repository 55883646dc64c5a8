#include "ui/views/downloads/ConsoleWindowPresence.h"

#include "ui/kit/feedback/CustomPopupMenu.h"
#include "ui/views/downloads/DownloadsBar.h"

#include <QApplication>

bool ConsoleWindowPresence::isActive() const {
    return QApplication::activeWindow() != nullptr;
}

void ConsoleWindowPresence::showDownloads() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() && !window->isMinimized())
            continue;
        const auto bars = window->findChildren<DownloadsBar *>();
        for (DownloadsBar *bar : bars) {
            // Every page on the stack has a top bar; the page in view has
            // the one that is visible.
            if (!bar->isVisibleTo(window))
                continue;
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
            if (!bar->menu()->isOpen())
                bar->menu()->toggle();
            return;
        }
    }
}
