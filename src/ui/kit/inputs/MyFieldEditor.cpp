/*
 * Shows a labelled value that can be switched to a text field, edited and saved. Two stacked pages
 * hold the read-only line and the form; m_editing picks the page, m_saving swaps the save and
 * close buttons for a loader, and refresh() applies both flags. Saving validates the form, awaits
 * the owner's action with the text, and then returns to the line. The line's text changes only
 * through setValue(), so the owner has to pass in the saved value.
 */
#include "ui/kit/inputs/MyFieldEditor.h"

#include "core/async/Detached.h"
#include "core/services/Translator.h"
#include "core/utils/validators/MyFormValidator.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int labelWeight = 700;
constexpr int rowSpacing = 8;

// The button shows only an icon, so the name serves both as tooltip and for screen readers. It has
// no parent until the caller adds it to a layout.
QToolButton *iconButton(KitIcons::Kind kind, const QString &name, const QColor &color) {
    auto *button = new QToolButton;
    button->setIcon(KitIcons::icon(kind, color));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

MyFieldEditor::MyFieldEditor(const QString &label, const std::optional<QString> &value,
                             const QString &fieldName, const std::optional<QString> &hint,
                             SubmitAction onSubmit, MyFieldValidatorRules<QString> rules, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_fieldName(fieldName)
    , m_onSubmit(std::move(onSubmit))
    , m_validator(std::make_unique<MyFormValidator>())
    , m_pages(new QStackedWidget) {
    // The field is registered before buildForm(), which creates the input for the same field name.
    m_validator->addField<QString>(fieldName, std::make_shared<TextController>(), true, label,
                                   std::move(rules));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // The order matters: refresh() addresses the line as page 0 and the form as page 1. Both must
    // be built before setValue() and refresh(), which use the widgets made there.
    m_pages->addWidget(buildLine());
    m_pages->addWidget(buildForm(hint));
    setValue(value);
    refresh();
}

QWidget *MyFieldEditor::buildLine() {
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);
    MyText::Overrides labelStyle;
    labelStyle.fontWeight = labelWeight;
    labelStyle.muted = true;
    row->addWidget(new MyText(m_label, MyTextType::bodyMedium, labelStyle));
    MyText::Overrides valueStyle;
    valueStyle.muted = true;
    m_value = new MyText(QString(), MyTextType::bodyMedium, valueStyle);
    row->addWidget(m_value);
    row->addStretch();
    // The label is part of the name, so a screen reader can tell the edit buttons of several
    // editors apart.
    m_editButton = iconButton(KitIcons::Kind::edit,
                              Translator::translate(QStringLiteral("edit")) + QLatin1Char(' ') + m_label,
                              AdminTheme::primaryOnSurface());
    connect(m_editButton, &QToolButton::clicked, this, &MyFieldEditor::toggleEdit);
    row->addWidget(m_editButton);
    return line;
}

QWidget *MyFieldEditor::buildForm(const std::optional<QString> &hint) {
    const auto &colors = AdminTheme::content();
    auto *form = new QWidget;
    auto *row = new QHBoxLayout(form);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);

    // Fields validate only when the form does (on save), not while typing.
    m_form = new MyForm(m_validator.get());
    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    m_formField = new MyTextFormField(m_validator.get(), m_fieldName, hint.value_or(defaultHint));
    m_formField->setObjectName(m_fieldName);
    m_formField->lineEdit()->setAccessibleName(m_label);
    m_formField->setKeyboard(MyTextFormField::Keyboard::number);
    // Submitting from the field and clicking the save button start the same coroutine; its
    // m_saving check stops a second run.
    m_formField->setOnSubmitted([this] { startDetached(submit(), QStringLiteral("Saving ") + m_label); });
    formLayout->addWidget(m_formField);
    row->addWidget(m_form, 1);

    m_progress = new MyCircleLoader(progressSize);
    m_saveButton = iconButton(KitIcons::Kind::save, Translator::translate(QStringLiteral("save")),
                              AdminTheme::primaryOnSurface());
    m_closeButton = iconButton(KitIcons::Kind::close, Translator::translate(QStringLiteral("close")),
                               colors.onBackground);
    connect(m_saveButton, &QToolButton::clicked, this,
            [this] { startDetached(submit(), QStringLiteral("Saving ") + m_label); });
    connect(m_closeButton, &QToolButton::clicked, this, &MyFieldEditor::toggleEdit);
    row->addWidget(m_progress, 0, Qt::AlignTop);
    row->addWidget(m_saveButton, 0, Qt::AlignTop);
    row->addWidget(m_closeButton, 0, Qt::AlignTop);
    return form;
}

// Defined here, where MyFormValidator is a complete type, as the unique_ptr needs that to delete
// it.
MyFieldEditor::~MyFieldEditor() = default;

QLineEdit *MyFieldEditor::field() const {
    return m_formField->lineEdit();
}

QLabel *MyFieldEditor::message() const {
    return m_formField->messageLabel();
}

// No value and an empty string look the same: the value text is hidden and only the label remains.
void MyFieldEditor::setValue(const std::optional<QString> &value) {
    const QString text = value.value_or(QString());
    m_value->setText(text);
    m_value->setVisible(!text.isEmpty());
}

// Serves the edit button, the close button and the end of a save. It flips the mode rather than
// setting it, so each caller must know which mode it is leaving. Clearing m_saving brings the
// buttons back after a save.
void MyFieldEditor::toggleEdit() {
    m_saving = false;
    m_editing = !m_editing;
    m_formField->restart();
    refresh();
    // Focus is set after refresh(), once the form page is the current one.
    if (m_editing)
        field()->setFocus();
}

void MyFieldEditor::toggleLoading() {
    m_saving = !m_saving;
    refresh();
}

void MyFieldEditor::refresh() {
    m_pages->setCurrentIndex(m_editing ? 1 : 0);
    m_progress->setVisible(m_saving);
    m_saveButton->setVisible(!m_saving);
    m_closeButton->setVisible(!m_saving);
}

// Runs one save from validation to leaving edit mode. Invalid input ends it early with the form
// still open. During the action the close button is hidden, so the user cannot leave edit mode and
// the final toggleEdit() turns it off rather than on.
QCoro::Task<void> MyFieldEditor::submit() {
    if (m_saving)
        co_return;
    if (!m_form->validate())
        co_return;
    // The coroutine can outlast the editor, so after the wait no member may be touched until this
    // pointer has been checked.
    const QPointer<MyFieldEditor> self(this);
    toggleLoading();
    // Copies: the editor may be closed while the action runs.
    const SubmitAction action = m_onSubmit;
    const auto controller = m_validator->getController(m_fieldName);
    // The text is read before the wait, and a missing controller gives an empty string.
    const QString text = controller ? controller->text() : QString();
    try {
        // Without an action there is nothing to wait for, and the editor goes straight back to the
        // line.
        if (action)
            co_await action(text);
    } catch (...) {
        // The owner reports failures itself; the editor only leaves edit mode.
    }
    if (!self)
        co_return;
    // Reached after success and failure alike, so a failed save closes the form too.
    toggleEdit();
}
