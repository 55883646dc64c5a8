#pragma once

#include <QList>

class QWidget;

// The order a widget's layout gives its children, the order the user sees
// them in: what Tab visits (FocusOrder) and what a screen reader reads
// (ReadingOrder) follow it.
class LayoutOrder {
public:
    // The children of owner that its layout places, in the layout's order,
    // nested layouts included; none when owner has no layout.
    static QList<QWidget *> children(const QWidget *owner);
};
