#pragma once

#include <QAccessibleWidget>

// What an assistive tool sees of a widget that does something when clicked
// but is no button (a tappable box, a member's row, a picture that opens in
// full): while it can be pressed, a button whose Press action makes the very
// call its click and its Space key make, on the next turn of the event loop
// as a click would come; otherwise a plain widget with no action. Such a
// widget declares
//     Q_PROPERTY(bool pressable READ isPressable)
//     Q_INVOKABLE void press();
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(QWidget *widget);

    // Makes this the interface of every such widget asked for from now on;
    // installing again does nothing.
    static void install();

    QAccessible::Role role() const override;
    QStringList actionNames() const override;
    void doAction(const QString &name) override;

private:
    bool pressable() const;
};
