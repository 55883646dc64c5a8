#include "ui/kit/PressableAccessible.h"

#include <QMetaObject>
#include <QWidget>

namespace {

QAccessibleInterface *pressableFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const auto *meta = object->metaObject();
    if (meta->indexOfProperty("pressable") < 0 || meta->indexOfMethod("press()") < 0)
        return nullptr;
    return new PressableAccessible(static_cast<QWidget *>(object));
}

} // namespace

PressableAccessible::PressableAccessible(QWidget *widget)
    : QAccessibleWidget(widget) {}

void PressableAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

bool PressableAccessible::pressable() const {
    return widget()->isEnabled() && widget()->property("pressable").toBool();
}

QAccessible::Role PressableAccessible::role() const {
    return pressable() ? QAccessible::Button : QAccessibleWidget::role();
}

QStringList PressableAccessible::actionNames() const {
    QStringList names;
    if (pressable())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void PressableAccessible::doAction(const QString &name) {
    if (name != pressAction()) {
        QAccessibleWidget::doAction(name);
        return;
    }
    if (pressable())
        QMetaObject::invokeMethod(widget(), "press", Qt::QueuedConnection);
}
