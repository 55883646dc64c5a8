#pragma once

#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/inputs/MyFormField.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <memory>

class MyFormValidator;
class TextController;
class QLabel;
class QLineEdit;

// The standard text input of a form, bound by name to one field of a
// validator: it edits the field's controller and, when its form validates,
// shows the field's message under itself.
class MyTextFormField : public MyFormField {
    Q_OBJECT
public:
    enum class Keyboard { text, name, number, phone };

    // hintKey is a translation key.
    MyTextFormField(MyFormValidator *validator, const QString &name, const QString &hintKey,
                    QWidget *parent = nullptr);

    void setKeyboard(Keyboard keyboard);
    // Runs when Enter is pressed in the field.
    void setOnSubmitted(std::function<void()> action);
    // An icon at the end of the field; description says what it shows.
    void setTrailingIcon(const QIcon &icon, const QString &description);

    bool validate() override;
    void reset() override;
    void restart() override;

    QLineEdit *lineEdit() const { return m_edit; }

private:
    void applyStyle() override;

    QPointer<MyFormValidator> m_validator;
    QString m_name;
    std::shared_ptr<TextController> m_controller;
    HintLineEdit *m_edit;
    QString m_startingText;
    std::function<void()> m_onSubmitted;
};
