#pragma once

#include "core/controllers/downloads/DownloadsController.h"

#include <QPointer>
#include <QWidget>

class CustomPopupMenu;
class MyCountBadge;
class QToolButton;

// The downloads icon of the top bar and the mobile app bar, with a badge
// counting the running downloads; a tap opens the downloads list below it.
// The first bar creates and registers the window's downloads controller;
// later bars use it.
class DownloadsBar : public QWidget {
    Q_OBJECT
public:
    explicit DownloadsBar(QWidget *parent = nullptr);

    // Puts a bar into an empty slot of a frame bar.
    static DownloadsBar *fillSlot(QWidget *slot);

    DownloadsController *controller() const { return m_controller; }
    CustomPopupMenu *menu() const { return m_menu; }
    // The number on the badge; 0 when no badge shows.
    int badgeCount() const;

private:
    void refreshBadge();
    void keepPanelInWindow();

    QPointer<DownloadsController> m_controller;
    CustomPopupMenu *m_menu = nullptr;
    QToolButton *m_icon = nullptr;
    MyCountBadge *m_badge = nullptr;
};
