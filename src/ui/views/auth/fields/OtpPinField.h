#pragma once

#include "ui/kit/inputs/MyFormField.h"

#include <QPointer>
#include <QVector>

#include <memory>

class MyFormValidator;
class QLabel;
class QLineEdit;
class TextController;

// Six cells of one digit each, bound by name to a text field of a validator.
// Typing moves on, Backspace moves back, pasting a code fills the cells from
// the one pasted into, and the last digit entered reports the whole code.
class OtpPinField : public MyFormField {
    Q_OBJECT
public:
    OtpPinField(MyFormValidator *validator, const QString &name, QWidget *parent = nullptr);

    QString code() const;
    bool validate() override;
    void reset() override;
    void restart() override;

    QLineEdit *cell(int index) const { return m_cells.value(index); }

Q_SIGNALS:
    // The sixth digit was entered.
    void completed(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCellEdited(int index, const QString &text);
    void fill(int from, const QString &digits);
    void codeChanged(bool edited);
    void showMessage(const QString &message);
    void applyStyle() override;

    QPointer<MyFormValidator> m_validator;
    QString m_name;
    std::shared_ptr<TextController> m_controller;
    QVector<QLineEdit *> m_cells;
    QWidget *m_row;
    QString m_startingText;
};
