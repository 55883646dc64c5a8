#include "ui/app/ReadingOrder.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QStackedLayout>
#include <QWidget>

namespace {

// The children of owner that the layout places, in its order, nested
// layouts included.
void placedChildren(const QLayout *layout, const QWidget *owner, QList<QWidget *> &out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget(); widget && widget->parentWidget() == owner)
            out << widget;
        else if (const QLayout *inner = item->layout())
            placedChildren(inner, owner, out);
    }
}

} // namespace

ReadingOrder::ReadingOrder(QObject *parent)
    : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

void ReadingOrder::follow(QWidget *widget) {
    const QLayout *layout = widget->layout();
    // A stack shows one page at a time; its order is its own.
    if (!layout || qobject_cast<const QStackedLayout *>(layout))
        return;
    QList<QWidget *> placed;
    placedChildren(layout, widget, placed);
    if (placed.size() < 2)
        return;
    QList<QWidget *> held;
    for (QObject *child : widget->children())
        if (auto *childWidget = qobject_cast<QWidget *>(child); childWidget && placed.contains(childWidget))
            held << childWidget;
    if (held == placed)
        return;
    // From the end: each goes right before the one after it.
    for (qsizetype i = placed.size() - 2; i >= 0; --i)
        placed[i]->stackUnder(placed[i + 1]);
    if (QAccessible::isActive()) {
        QAccessibleEvent reordered(widget, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
}

bool ReadingOrder::eventFilter(QObject *watched, QEvent *event) {
    // A layout that changes after its widget was first shown posts a layout
    // request; one set up before is laid out in the showing, without one.
    const bool laidOut = event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show;
    if (laidOut && watched->isWidgetType())
        follow(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
