/*
 * Passes validation, reset and restart on to the form fields found among the descendants at the
 * time of each call, so no list of fields is kept.
 */
#include "ui/kit/inputs/MyForm.h"

#include "core/utils/validators/MyFormValidator.h"
#include "ui/kit/inputs/MyFormField.h"

MyForm::MyForm(MyFormValidator *validator, QWidget *parent)
    : QWidget(parent)
    , m_validator(validator) {
    connect(validator, &MyFormValidator::resetRequested, this, &MyForm::reset);
    connect(validator, &MyFormValidator::formKeyChanged, this, &MyForm::restart);
}

QList<MyFormField *> MyForm::fields() const {
    return findChildren<MyFormField *>();
}

bool MyForm::validate() {
    bool valid = true;
    // Each field is checked before valid is read, so one failure does not keep later fields from
    // showing their messages.
    for (auto *field : fields())
        valid = field->validate() && valid;
    return valid;
}

void MyForm::reset() {
    if (!isVisible())
        return;
    for (auto *field : fields())
        field->reset();
}

void MyForm::restart() {
    for (auto *field : fields())
        field->restart();
}
