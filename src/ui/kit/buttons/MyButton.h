#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>
#include <optional>

enum class MyButtonType { elevated, outlined, text };

struct MyButtonOptions {
    MyButtonType type = MyButtonType::elevated;
    std::optional<QColor> backgroundColor; // the primary colour when absent
    std::optional<int> borderRadius;       // 4 when absent
    qreal elevation = 4;
    QMargins padding;
    std::optional<QColor> shadowColor; // the background when absent
    std::optional<QColor> splashColor;
    bool shrinkTapTarget = false; // padded to the minimum tap size unless set
};

// The console's button in three kinds. Without a press action it is disabled.
// The child (a MyText or an icon row) is laid out inside and never takes the
// mouse; the accessible name comes from the child's text unless one is set.
class MyButton : public QAbstractButton {
    Q_OBJECT
public:
    using Options = MyButtonOptions;

    static constexpr int minTapSize = 36;
    static constexpr int disabledAlpha = 100;
    static constexpr int elevatedSplashAlpha = 36;
    static constexpr int flatSplashAlpha = 40;
    // A button without a face of its own (text, outlined) also draws a ring
    // while it has the focus: its faint splash alone is lost on a dark card.
    static constexpr int focusRingWidth = 2;

    MyButton(QWidget *child, std::function<void()> onPressed, const Options &options = {},
             QWidget *parent = nullptr);

    // Elevated: corner radius 0, elevation 4.
    static MyButton *elevated(QWidget *child, std::function<void()> onPressed, Options options = {});
    // Flat, no inner spacing.
    static MyButton *text(QWidget *child, std::function<void()> onPressed, Options options = {});
    // Elevated, inner spacing 24 x 16, corner radius 5, shadow in the given colour.
    static MyButton *medium(QWidget *icon, std::function<void()> onPressed, const QColor &color);
    // Elevated in the primary colour, no elevation, corner radius 4.
    static MyButton *rounded(QWidget *child, std::function<void()> onPressed, QMargins padding);
    // Outlined, inner spacing 24 x 16, elevation 4.
    static MyButton *outlined(QWidget *child, std::function<void()> onPressed);

    const Options &options() const { return m_options; }
    QColor background() const;
    // The elevation in force for the current state (hover, press, disabled).
    qreal currentElevation() const;
    // The background as painted for the current state.
    QColor paintedBackground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect boxRect() const;
    QColor splash() const;

    Options m_options;
    QWidget *m_child = nullptr;
    std::function<void()> m_onPressed;
    bool m_hovered = false;
};
