#pragma once

#include <QWidget>

class QLabel;

// An input that belongs to a MyForm: it shows its own message and takes part
// in the form's validation and reset.
class MyFormField : public QWidget {
    Q_OBJECT
public:
    explicit MyFormField(QWidget *parent = nullptr);

    // Runs the field's check on its current value and shows the message, if
    // any, under the field; true when the value passes.
    virtual bool validate() = 0;
    // Drops the message and puts back the value the field started with.
    virtual void reset() = 0;
    // Drops the message and takes the current value as the starting one.
    virtual void restart() = 0;

    QString message() const { return m_message; }
    QLabel *messageLabel() const { return m_messageLabel; }

protected:
    // Draws the field in the theme's colours; runs again on every palette or
    // style change.
    virtual void applyStyle() = 0;
    void changeEvent(QEvent *event) override;
    // The input a screen reader reads the message with.
    void describeWith(QWidget *input) { m_input = input; }
    // Shows the message under the field (hidden when empty).
    void showMessage(const QString &message);
    // The message in the theme's danger colour at the form's message size.
    void styleMessage();

private:
    void alignMessage();

    QLabel *m_messageLabel;
    QWidget *m_input = nullptr;
    QString m_message;
};
