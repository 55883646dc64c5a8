#include "ui/kit/buttons/ButtonAccessible.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

QAccessible::Role roleOf(const QAbstractButton *button) {
    if (qobject_cast<const QRadioButton *>(button))
        return QAccessible::RadioButton;
    if (qobject_cast<const QCheckBox *>(button))
        return QAccessible::CheckBox;
    return QAccessible::Button;
}

QAccessibleInterface *buttonFactory(const QString &className, QObject *object) {
    // Asked first for the object's own class, before Qt's factory is asked
    // for one of its base classes.
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // A button with a drop-down menu keeps Qt's interface, which opens it.
    if (const auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
        return nullptr;
    return new ButtonAccessible(button);
}

// The label without its mnemonic marks ("&Save" reads "Save").
QString withoutMnemonic(QString text) {
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at < text.size(); at = text.indexOf(u'&', at + 1))
        text.remove(at, 1);
    return text;
}

} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, roleOf(button)) {}

void ButtonAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(buttonFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

QAbstractButton *ButtonAccessible::button() const {
    return static_cast<QAbstractButton *>(widget());
}

QString ButtonAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? withoutMnemonic(button()->text()) : name;
    }
    if (kind == QAccessible::Accelerator)
        return button()->shortcut().toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(kind);
}

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const auto *button = this->button();
    state.checkable = button->isCheckable();
    state.checked = button->isChecked();
    if (const auto *box = qobject_cast<const QCheckBox *>(button))
        state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    state.pressed = button->isDown();
    if (const auto *push = qobject_cast<const QPushButton *>(button))
        state.defaultButton = push->isDefault();
    return state;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        if (button()->isCheckable())
            names << toggleAction();
        names << pressAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &name) {
    if (name != pressAction() && name != toggleAction()) {
        QAccessibleWidget::doAction(name);
        return;
    }
    if (widget()->isEnabled())
        button()->animateClick();
}
