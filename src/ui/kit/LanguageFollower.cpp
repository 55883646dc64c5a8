#include "ui/kit/LanguageFollower.h"

#include <QEvent>
#include <QWidget>

void LanguageFollower::follow(QWidget *widget, std::function<void()> apply) {
    new LanguageFollower(widget, std::move(apply));
}

// A child of the widget: it goes with it.
LanguageFollower::LanguageFollower(QWidget *widget, std::function<void()> apply)
    : QObject(widget)
    , m_apply(std::move(apply)) {
    widget->installEventFilter(this);
    m_apply();
}

bool LanguageFollower::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parent() && event->type() == QEvent::LanguageChange)
        m_apply();
    return QObject::eventFilter(watched, event);
}
