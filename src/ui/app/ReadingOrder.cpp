#include "ui/app/ReadingOrder.h"
#include "ui/kit/LayoutOrder.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QStackedLayout>
#include <QWidget>

ReadingOrder::ReadingOrder(QObject *parent)
    : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

void ReadingOrder::follow(QWidget *widget) {
    const QLayout *layout = widget->layout();
    // A stack shows one page at a time; its order is its own.
    if (!layout || qobject_cast<const QStackedLayout *>(layout))
        return;
    QList<QWidget *> placed = LayoutOrder::children(widget);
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
