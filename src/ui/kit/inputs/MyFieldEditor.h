#pragma once

#include "core/utils/validators/MyFieldValidatorRule.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MyCircleLoader;
class MyForm;
class MyFormValidator;
class MyText;
class MyTextFormField;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

// One value of a record shown as a labelled line with an edit button; when
// editing, a one-field form of its own validator that checks the entered text
// (required, then the form rules in order) and hands it to an asynchronous
// save action.
class MyFieldEditor : public QWidget {
    Q_OBJECT
public:
    using SubmitAction = std::function<QCoro::Task<void>(QString text)>;

    static inline const QString defaultHint = QStringLiteral("10");
    static constexpr int progressSize = 22;

    MyFieldEditor(const QString &label, const std::optional<QString> &value, const QString &fieldName,
                  const std::optional<QString> &hint, SubmitAction onSubmit,
                  MyFieldValidatorRules<QString> rules = {}, QWidget *parent = nullptr);
    ~MyFieldEditor() override;

    void setValue(const std::optional<QString> &value);
    QString fieldName() const { return m_fieldName; }
    bool isEditing() const { return m_editing; }
    bool isSaving() const { return m_saving; }

    QLineEdit *field() const;
    MyTextFormField *formField() const { return m_formField; }
    // The validation message under the field.
    QLabel *message() const;
    MyText *valueText() const { return m_value; }
    QToolButton *editButton() const { return m_editButton; }
    QToolButton *saveButton() const { return m_saveButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    MyCircleLoader *progress() const { return m_progress; }

    void toggleEdit();
    // Checks the field; when it passes, saves through the action and leaves
    // edit mode once the action completes (also when it failed).
    QCoro::Task<void> submit();

private:
    void toggleLoading();
    void refresh();
    QWidget *buildLine();
    QWidget *buildForm(const std::optional<QString> &hint);

    QString m_label;
    QString m_fieldName;
    SubmitAction m_onSubmit;
    std::unique_ptr<MyFormValidator> m_validator;
    bool m_editing = false;
    bool m_saving = false;

    QStackedWidget *m_pages = nullptr;
    MyText *m_value = nullptr;
    QToolButton *m_editButton = nullptr;
    MyForm *m_form = nullptr;
    MyTextFormField *m_formField = nullptr;
    QToolButton *m_saveButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    MyCircleLoader *m_progress = nullptr;
};
