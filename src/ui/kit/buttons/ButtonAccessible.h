#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// What an assistive tool sees of every button of the console (the kit's
// switches, chips, tiles and buttons, and the plain Qt buttons of the pages:
// tabs, radio buttons): its name, its checked state, and actions that do
// exactly what a click does. Qt's own interface toggles a checkable button
// through its Toggle action without a click, so an owner that acts on
// clicked (a switch that sends its request, a chip the owner selects, a tab
// that shows its view) would change on screen and do nothing. Here both
// Press and Toggle click the button, on the next turn of the event loop as a
// pointer click would (a dialog it opens does not block the tool's call).
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton *button);

    // Makes this the interface of every button asked for from now on;
    // installing again does nothing.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &name) override;

private:
    QAbstractButton *button() const;
};
