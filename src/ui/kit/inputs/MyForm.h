#pragma once

#include <QPointer>
#include <QWidget>

class MyFormValidator;
class MyFormField;

// The form element of a page: holds the fields of one validator (anywhere
// among its descendants), validates them all on submit and follows the
// validator's reset and new form key.
class MyForm : public QWidget {
    Q_OBJECT
public:
    explicit MyForm(MyFormValidator *validator, QWidget *parent = nullptr);

    // Every field shows its message; true when none stands.
    bool validate();

private:
    QList<MyFormField *> fields() const;
    void reset();
    void restart();

    QPointer<MyFormValidator> m_validator;
};
