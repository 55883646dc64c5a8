#include "ui/kit/LayoutOrder.h"

#include <QLayout>
#include <QWidget>

namespace {

void appendLaidOut(const QLayout *layout, const QWidget *owner, QList<QWidget *> &out) {
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        if (QWidget *widget = item->widget(); widget && widget->parentWidget() == owner)
            out << widget;
        else if (const QLayout *inner = item->layout())
            appendLaidOut(inner, owner, out);
    }
}

} // namespace

QList<QWidget *> LayoutOrder::children(const QWidget *owner) {
    QList<QWidget *> laidOut;
    if (const QLayout *layout = owner->layout())
        appendLaidOut(layout, owner, laidOut);
    return laidOut;
}
