#pragma once

#include <QList>
#include <QWidget>

// The widgets that Tab visits in a window, in the order Qt visits them: the
// window's focus chain, keeping the widgets that take Tab, are shown (or
// would be once the window is) and enabled, and hand their focus to no
// proxy.
inline QList<QWidget *> tabStops(QWidget *window) {
    QList<QWidget *> stops;
    QWidget *widget = window->nextInFocusChain();
    while (widget && widget != window && !stops.contains(widget)) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) && widget->isEnabled() &&
            !widget->focusProxy())
            stops << widget;
        widget = widget->nextInFocusChain();
    }
    return stops;
}
