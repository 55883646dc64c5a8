#pragma once

#include <QWidget>

// An input that belongs to a MyForm: it shows its own message and takes part
// in the form's validation and reset.
class MyFormField : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Runs the field's check on its current value and shows the message, if
    // any, under the field; true when the value passes.
    virtual bool validate() = 0;
    // Drops the message and puts back the value the field started with.
    virtual void reset() = 0;
    // Drops the message and takes the current value as the starting one.
    virtual void restart() = 0;
};
