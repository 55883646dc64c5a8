#pragma once

#include "ui/kit/MyConstant.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <optional>

enum class MyContainerShape { rectangle, circle };

struct MyContainerOptions {
    int borderRadius = MyConstant::constant().containerRadius;
    QMargins padding{16, 16, 16, 16};
    QMargins margin;
    std::optional<QColor> color; // the card colour when absent
    bool bordered = false;
    std::optional<QColor> borderColor; // the divider colour when absent
    bool clip = false;
    MyContainerShape shape = MyContainerShape::rectangle;
    std::optional<int> width;
    std::optional<int> height;
    Qt::Alignment alignment;
    bool tappable = false;
};

// A plain box around one child: colour, corners or circle, optional border,
// inner spacing and margin. With tappable set it reports taps, without any
// highlight.
class MyContainer : public QWidget {
    Q_OBJECT
    // A tappable box is pressed by a screen reader as by a tap.
    Q_PROPERTY(bool pressable READ isTappable)
public:
    using Shape = MyContainerShape;
    using Options = MyContainerOptions;

    explicit MyContainer(QWidget *child = nullptr, const Options &options = {}, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    QRect boxRect() const { return rect().marginsRemoved(m_options.margin); }
    bool isTappable() const { return m_options.tappable; }
    // What a tap does.
    Q_INVOKABLE void press();

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPainterPath boxPath() const;

    Options m_options;
    QWidget *m_child = nullptr;
};
