#pragma once

#include <QWidget>

#include <functional>

class MyButton;
class MyCircleLoader;
class MyText;

// The save control at the end of a form's button row: a button in the
// primary colour and a spinner while saving. The spinner either stands in
// for the button or shows inside it, before the label.
class FormSaveButton : public QWidget {
    Q_OBJECT
public:
    enum class Spinner { replacesButton, insideButton };

    FormSaveButton(Spinner spinner, int spinnerSize, std::function<void()> onPressed,
                   QWidget *parent = nullptr);

    // The label's text, which is also the button's accessible name.
    void setLabel(const QString &label);
    void setSaving(bool saving);

    MyButton *button() const { return m_button; }
    MyCircleLoader *spinner() const { return m_spinner; }

private:
    Spinner m_mode;
    MyButton *m_button;
    MyText *m_label;
    MyCircleLoader *m_spinner;
    QWidget *m_spinnerGap = nullptr;
};
