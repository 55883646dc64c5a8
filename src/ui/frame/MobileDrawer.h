#pragma once

#include <QWidget>

class LeftBar;

// The menu drawer of small windows. It covers the page area below the app
// bar, so the bar's menu button stays in reach: the full left menu at the
// start edge over a dark tint that closes the drawer when pressed. Esc
// closes it too.
class MobileDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int topPadding = 8;
    static constexpr int tintAlpha = 138;

    explicit MobileDrawer(QWidget *parent = nullptr);

    LeftBar *bar() const { return m_bar; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    void toggle() { setOpen(!m_open); }

Q_SIGNALS:
    void openChanged(bool open);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A drawer whose page gets covered is closed when the page comes back.
    void hideEvent(QHideEvent *event) override;

private:
    LeftBar *m_bar;
    bool m_open = false;
};
