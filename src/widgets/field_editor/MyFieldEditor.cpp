/*
 * Shows a labelled value with an edit button and swaps it for an input form on demand. Two flags,
 * m_editing and m_saving, hold the state; the toggles change them and refresh() carries them over
 * to the widgets. Submitting validates the text, shows the loader, awaits the owner's action and
 * then returns to the line. The value on the line changes only through setValue(), so a successful
 * submit does not update it by itself.
 */
#include "widgets/field_editor/MyFieldEditor.h"

#include "helpers/theme/AdminTheme.h"
#include "widgets/KitIcons.h"
#include "widgets/UIMixin.h"
#include "widgets/feedback/MyCircleLoader.h"
#include "widgets/text/MyText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int labelWeight = 700;
constexpr int rowSpacing = 8;

// The button shows no text, so the name serves as both tooltip and accessible name. It has no
// parent until a layout takes it in.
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
                             SubmitAction onSubmit, QList<Rule> rules, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_fieldName(fieldName)
    , m_onSubmit(std::move(onSubmit))
    , m_rules(std::move(rules))
    , m_pages(new QStackedWidget) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // The order sets the page numbers that refresh() relies on: 0 for the line, 1 for the form.
    // Both must be built before setValue() and refresh(), which use the widgets they create.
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
    m_editButton =
        iconButton(KitIcons::Kind::edit, QStringLiteral("Edit ") + m_label, AdminTheme::content().primary);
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

    auto *column = new QVBoxLayout;
    m_field = new QLineEdit;
    m_field->setObjectName(m_fieldName);
    m_field->setAccessibleName(m_label);
    m_field->setPlaceholderText(hint.value_or(defaultHint));
    // A hint for on-screen keyboards, not a filter: other characters can still be typed, so
    // checking the text is up to the rules.
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setStyleSheet(UIMixin::lineEditStyleSheet());
    // Comes after the style sheet so that the size hint takes its padding and borders into
    // account.
    m_field->setMinimumHeight(m_field->sizeHint().height());
    // The returned task is dropped; a QCoro coroutine runs on without its handle.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(); });
    column->addWidget(m_field);
    MyText::Overrides messageStyle;
    messageStyle.color = colors.danger;
    m_message = new MyText(QString(), MyTextType::bodySmall, messageStyle);
    // One line: the page stack around the form does not pass height-for-width on.
    m_message->setWordWrap(false);
    m_message->hide();
    column->addWidget(m_message);
    row->addLayout(column, 1);

    m_progress = new MyCircleLoader(progressSize);
    m_saveButton = iconButton(KitIcons::Kind::save, QStringLiteral("Save"), colors.primary);
    m_closeButton = iconButton(KitIcons::Kind::close, QStringLiteral("Close"), colors.onBackground);
    connect(m_saveButton, &QToolButton::clicked, this, [this] { submit(); });
    connect(m_closeButton, &QToolButton::clicked, this, &MyFieldEditor::toggleEdit);
    row->addWidget(m_progress, 0, Qt::AlignTop);
    row->addWidget(m_saveButton, 0, Qt::AlignTop);
    row->addWidget(m_closeButton, 0, Qt::AlignTop);
    return form;
}

void MyFieldEditor::setValue(const std::optional<QString> &value) {
    const QString text = value.value_or(QString());
    m_value->setText(text);
    // An empty value is hidden altogether, leaving the label and the edit button.
    m_value->setVisible(!text.isEmpty());
}

// Opens the form or closes it. Either way it ends the saving state and hides an old message, which
// is why submit() can finish with this one call.
void MyFieldEditor::toggleEdit() {
    m_saving = false;
    m_editing = !m_editing;
    m_message->hide();
    refresh();
    if (m_editing)
        m_field->setFocus();
}

void MyFieldEditor::toggleLoading() {
    m_saving = !m_saving;
    refresh();
}

// Must follow any change of the two flags. While saving, the loader takes the place of both
// buttons, so the form cannot be closed with the Close button during the action.
void MyFieldEditor::refresh() {
    m_pages->setCurrentIndex(m_editing ? 1 : 0);
    m_progress->setVisible(m_saving);
    m_saveButton->setVisible(!m_saving);
    m_closeButton->setVisible(!m_saving);
}

// Returns the first message found, or nothing when the text passes. Rules run in list order and
// are not asked about an empty text, which is refused before them; a text of spaces does reach
// them.
std::optional<QString> MyFieldEditor::validate() const {
    constexpr bool required = true;
    const QString text = m_field->text();
    if (text.isEmpty())
        return m_label + QStringLiteral(" is required");
    for (const auto &rule : m_rules) {
        if (auto message = rule(text, required))
            return message;
    }
    return std::nullopt;
}

QCoro::Task<void> MyFieldEditor::submit() {
    // Enter in the field still gets here while the buttons are hidden, so this check keeps the
    // action from running twice at once.
    if (m_saving)
        co_return;
    if (const auto message = validate()) {
        m_message->setText(*message);
        m_message->show();
        co_return;
    }
    m_message->hide();
    // Taken before the wait and checked after it: if the editor was destroyed meanwhile, touching
    // a member would be use of freed memory.
    const QPointer<MyFieldEditor> self(this);
    toggleLoading();
    // Copies: the editor may be closed while the action runs.
    const SubmitAction action = m_onSubmit;
    const QString text = m_field->text();
    try {
        // Without an action the form simply closes again after validation.
        if (action)
            co_await action(text);
    } catch (...) {
        // The owner reports failures itself; the editor only leaves edit mode.
    }
    if (!self)
        co_return;
    // Runs after success and failure alike. It flips m_editing, so it counts on the form still
    // being open at this point.
    toggleEdit();
}
