#pragma once

#include <QFrame>

class QToolButton;

// The bar of small windows: a button opening and closing the menu drawer, then the theme
// switch, notifications, the downloads slot and the account entry.
class MobileAppBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int barHeight = 56;

    explicit MobileAppBar(QWidget *parent = nullptr);
    void rebuild();
    // The menu button opens the drawer or, while it is open, closes it.
    void setDrawerOpen(bool open);

Q_SIGNALS:
    void drawerRequested();

private:
    void nameDrawerButton();

    QWidget *m_content = nullptr;
    QToolButton *m_drawerButton = nullptr;
    bool m_drawerOpen = false;
};
