#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The arrow at the end of a left-menu group: it points down while the group
// is closed and turns half a turn, over 200 ms with an ease-in curve, when the
// group opens (and back when it closes).
class TurningArrow : public QWidget {
    Q_OBJECT
public:
    static constexpr int turnMs = 200;

    explicit TurningArrow(int size, QWidget *parent = nullptr);

    // Turns to the open (180 degrees) or closed (0) position, animated or at once.
    void setTurned(bool turned, bool animated = true);
    bool isTurned() const { return m_turned; }
    qreal angle() const { return m_angle; }
    const QVariantAnimation *animation() const { return m_animation; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    bool m_turned = false;
    qreal m_angle = 0;
    QColor m_color;
    QVariantAnimation *m_animation;
};
