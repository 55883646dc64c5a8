#pragma once

#include <QAbstractButton>

class ElidedLabel;
class QLabel;
class TurningArrow;

// One pressable row of the left menu: an optional icon, a text cut with an
// ellipsis when the row is too narrow (the whole text is then its tooltip)
// and an optional trailing arrow, highlighted while active or under the
// pointer.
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
    // Turns the arrow by half a turn (open group) or back, animated unless
    // the row is being built.
    void setArrowTurned(bool turned, bool animated = true);
    TurningArrow *arrow() const { return m_arrow; }
    ElidedLabel *textLabel() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateLook();

    Look m_look;
    bool m_active = false;
    bool m_hovered = false;
    QLabel *m_icon = nullptr;
    ElidedLabel *m_text = nullptr;
    TurningArrow *m_arrow = nullptr;
};
