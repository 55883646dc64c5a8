#pragma once

#include "ui/kit/MyConstant.h"
#include "ui/kit/containers/MyShadow.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <optional>

struct MyCardOptions {
    int borderRadius = MyConstant::constant().cardRadius;
    QMargins padding{16, 16, 16, 16};
    QMargins margin;
    std::optional<QColor> color; // the card colour when absent
    bool clip = false;
    std::optional<int> height;
    std::optional<MyShadow> shadow = MyShadow{};
};

// A box with one painted shadow. The shadow comes from ShadowCache, so a
// repaint only blits it. The widget keeps room for the shadow around the box.
class MyCard : public QWidget {
    Q_OBJECT
public:
    using Options = MyCardOptions;

    explicit MyCard(QWidget *child = nullptr, const Options &options = {}, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    // The painted box, inside the margin and the room kept for the shadow.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QMargins outerMargins() const;
    void clipChild();

    Options m_options;
    QWidget *m_child = nullptr;
};
