#pragma once

#include <QAbstractButton>

// The painted switch of MySwitchButton: a track in the primary colour with a
// white thumb when on. A click does not flip it; its owner decides.
class SwitchTrack : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int trackWidth = 40;
    static constexpr int trackHeight = 22;
    static constexpr int outerSpacing = 6;

    explicit SwitchTrack(qreal scale, QWidget *parent = nullptr);

    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    qreal m_scale = 1;
    bool m_dimmed = false;
};
