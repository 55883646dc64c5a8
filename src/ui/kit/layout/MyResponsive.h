#pragma once

#include "core/utils/responsive/MyScreenMediaType.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// Shows what its builder makes for the current screen size, taken from the
// window's width. The builder runs again whenever the window crosses into
// another size; within one size the built content adapts by its own layouts.
// The content always covers the whole widget. It is placed by hand: a rebuild
// can happen inside a resize that a layout is carrying out, and a layout
// would then keep the geometry it had before the new content arrived.
class MyResponsive : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *parent, QSize constraints, MyScreenMediaType type)>;

    explicit MyResponsive(Builder builder, QWidget *parent = nullptr);

    MyScreenMediaType screenType() const;
    QWidget *content() const { return m_content; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildIfNeeded();

    Builder m_builder;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_watchedWindow;
    std::optional<MyScreenMediaType> m_builtFor;
};
