#pragma once

#include <QFrame>

// The bar of small windows: a button opening the menu drawer, then the theme
// switch, notifications, the downloads slot and the account entry.
class MobileAppBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int barHeight = 56;

    explicit MobileAppBar(QWidget *parent = nullptr);
    void rebuild();

Q_SIGNALS:
    void drawerRequested();

private:
    QWidget *m_content = nullptr;
};
