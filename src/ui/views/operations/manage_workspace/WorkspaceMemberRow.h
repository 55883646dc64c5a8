#pragma once

#include <QWidget>

#include <functional>

class MySwitchButton;

// One row of the branches or users panel: a round picture, a name above a
// muted detail, and the member's switch at the end. A click, Enter or Space
// on the row opens the member's form.
class WorkspaceMemberRow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool pressable READ isPressable)
public:
    WorkspaceMemberRow(QWidget *picture, const QString &name, const QString &detail, MySwitchButton *toggle,
                       int height, std::function<void()> onOpen, QWidget *parent = nullptr);

    MySwitchButton *toggle() const { return m_toggle; }
    void open();
    // What a click does: open the member. Pressed so by a screen reader too.
    Q_INVOKABLE void press() { open(); }
    bool isPressable() const { return true; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    MySwitchButton *m_toggle;
    std::function<void()> m_onOpen;
    bool m_hovered = false;
};
