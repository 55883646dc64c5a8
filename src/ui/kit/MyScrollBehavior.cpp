#include "ui/kit/MyScrollBehavior.h"

#include <QAbstractScrollArea>
#include <QScroller>

void MyScrollBehavior::apply(QAbstractScrollArea *area) {
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
}
