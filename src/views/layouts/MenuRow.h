#pragma once

#include <QAbstractButton>

class QLabel;

// One pressable row of the left menu: an optional icon, a text and an
// optional trailing arrow, highlighted while active or under the pointer.
class MenuRow : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QString icon; // line-icon name, or empty
        QString text; // shown text, or empty for an icon-only row
        qreal fontSize = 14;
        bool arrow = false;
        bool highlightBackground = false; // items tint their background
    };

    explicit MenuRow(const Look &look, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Turns the arrow by half a turn (open group) or back.
    void setArrowTurned(bool turned);
    QLabel *arrowLabel() const { return m_arrow; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateLook();

    Look m_look;
    bool m_active = false;
    bool m_hovered = false;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_arrow = nullptr;
};
