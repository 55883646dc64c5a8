#include "ui/kit/FocusOrder.h"
#include "ui/kit/LayoutOrder.h"

#include <QHash>
#include <QWidget>

namespace {

bool takesTab(const QWidget *widget) {
    // A widget with a proxy hands its focus on; the proxy has its own place.
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// Taken out of its layout and hidden: what a rebuild replaced, waiting to be
// deleted. Its place says nothing about the page.
bool leftOver(const QWidget *widget) {
    const QWidget *parent = widget->parentWidget();
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && parent &&
           !LayoutOrder::children(parent).contains(widget);
}

// The children of parent as the page shows them: those of its layout in the
// layout's order, then the others (overlays) in the order they were added.
// Hidden parts count: they keep their place for when they show.
QList<QWidget *> shownOrder(const QWidget *parent) {
    QList<QWidget *> children = LayoutOrder::children(parent);
    for (auto *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!children.contains(child) && !child->isWindow() && !leftOver(child))
            children << child;
    }
    return children;
}

// Each widget's place in the window's Tab order now.
QHash<const QWidget *, int> chainPlaces(QWidget *window) {
    QHash<const QWidget *, int> place;
    int number = 0;
    QWidget *widget = window;
    do {
        place.insert(widget, number++);
        widget = widget->nextInFocusChain();
    } while (widget && widget != window && !place.contains(widget));
    return place;
}

bool insideLeftOver(const QWidget *widget, const QWidget *top) {
    for (; widget && widget != top; widget = widget->parentWidget()) {
        if (widget->isWindow() || leftOver(widget))
            return true;
    }
    return false;
}

} // namespace

void FocusOrder::placeInPageOrder(QWidget *part) {
    if (!part || part->isWindow())
        return;
    QWidget *window = part->window();
    const auto place = chainPlaces(window);
    const auto lastTabStopIn = [&](QWidget *subtree) -> QWidget * {
        QWidget *last = nullptr;
        QList<QWidget *> members = subtree->findChildren<QWidget *>();
        members.prepend(subtree);
        for (auto *member : members) {
            if (!takesTab(member) || insideLeftOver(member, subtree))
                continue;
            if (!last || place.value(member, -1) > place.value(last, -1))
                last = member;
        }
        return last;
    };

    // The last tab stop before the part: in the nearest earlier sibling that
    // has one, going up through the part's ancestors.
    QWidget *before = nullptr;
    for (QWidget *node = part; !before && node != window; node = node->parentWidget()) {
        QWidget *parent = node->parentWidget();
        const auto siblings = shownOrder(parent);
        for (auto index = siblings.indexOf(node) - 1; !before && index >= 0; --index)
            before = lastTabStopIn(siblings.at(index));
        if (!before && parent != window && takesTab(parent))
            before = parent;
    }
    // Nothing before it: the part comes first and stays where it is.
    if (before)
        placeAfter(before, part);
}

void FocusOrder::placeAfter(QWidget *before, QWidget *part) {
    if (!before || !part || before->window() != part->window())
        return;
    const auto place = chainPlaces(part->window());
    QList<QWidget *> stops;
    // Not what lives in a pop-up of the part (a drop-down's list): it has
    // a Tab order of its own.
    for (auto *member : part->findChildren<QWidget *>())
        if (member->window() == part->window() && takesTab(member))
            stops << member;
    if (takesTab(part))
        stops.prepend(part);
    std::sort(stops.begin(), stops.end(),
              [&](const QWidget *a, const QWidget *b) { return place.value(a) < place.value(b); });
    for (auto *stop : stops) {
        QWidget::setTabOrder(before, stop);
        before = stop;
    }
}
