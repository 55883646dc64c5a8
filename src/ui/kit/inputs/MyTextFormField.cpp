/*
 * Keeps a line edit and the validator's controller for one field name holding the same text, and
 * checks that text on request. The constructor copies the controller's text in and then links the
 * two in both directions; validate, reset and restart work from the line edit's text and each ends
 * by updating the message. m_startingText is what reset goes back to, and restart moves it to the
 * current text.
 */
#include "ui/kit/inputs/MyTextFormField.h"

#include "ui/kit/theme/CssColor.h"

#include "core/services/Translator.h"
#include "core/utils/validators/MyFormValidator.h"
#include "ui/kit/KeptAction.h"
#include "ui/kit/inputs/FormMetrics.h"
#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

MyTextFormField::MyTextFormField(MyFormValidator *validator, const QString &name, const QString &hintKey,
                                 QWidget *parent)
    : MyFormField(parent)
    , m_validator(validator)
    , m_name(name)
    , m_controller(validator->getController(name))
    , m_edit(new HintLineEdit(this)) {
    describeWith(m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(FormMetrics::kMessageSpacing);
    layout->addWidget(m_edit);
    layout->addWidget(messageLabel());

    const auto hint = Translator::translate(hintKey);
    m_edit->setHint(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setAccessibleDescription(QString());

    if (m_controller) {
        m_edit->setText(m_controller->text());
        // Every change, typed or set, reaches the holder the controller reads.
        connect(m_edit, &QLineEdit::textChanged, m_controller.get(), &TextController::setText);
        // Setting a line edit's text moves its cursor to the end, so the echo of the user's own
        // typing must not be written back. Only a text that differs, such as one set through the
        // controller, is taken over.
        connect(m_controller.get(), &TextController::textChanged, m_edit, [this](const QString &text) {
            if (m_edit->text() != text)
                m_edit->setText(text);
        });
    }
    m_startingText = m_edit->text();
    // m_onSubmitted is read at the key press, so an action set after construction is the one that
    // runs.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { runKeptAction(m_onSubmitted); });
    applyStyle();
}

void MyTextFormField::setKeyboard(Keyboard keyboard) {
    // These are hints to input methods such as on-screen keyboards. They do not filter what a
    // hardware keyboard types, so limits on the content belong in the validation.
    switch (keyboard) {
    case Keyboard::text:
        m_edit->setInputMethodHints(Qt::ImhNone);
        break;
    case Keyboard::name:
        m_edit->setInputMethodHints(Qt::ImhNoPredictiveText);
        break;
    case Keyboard::number:
        m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    case Keyboard::phone:
        m_edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        break;
    }
}

void MyTextFormField::setOnSubmitted(std::function<void()> action) {
    m_onSubmitted = std::move(action);
}

void MyTextFormField::setTrailingIcon(const QIcon &icon, const QString &description) {
    // Each call adds one more icon; none replaces an earlier one.
    auto *action = m_edit->addAction(icon, QLineEdit::TrailingPosition);
    action->setText(description);
}

bool MyTextFormField::validate() {
    // With the validator gone, or no validation found for this name, there is no message and the
    // value passes.
    const auto validation = m_validator ? m_validator->getValidation<QString>(m_name) : std::nullopt;
    const auto message = validation ? (*validation)(m_edit->text()) : std::nullopt;
    showMessage(message.value_or(QString()));
    return !message;
}

void MyTextFormField::reset() {
    m_edit->setText(m_startingText);
    // If the input already shows the starting text, the call above emits no textChanged, so the
    // controller is also set directly.
    if (m_controller)
        m_controller->setText(m_startingText);
    showMessage(QString());
}

void MyTextFormField::restart() {
    m_startingText = m_edit->text();
    showMessage(QString());
}

void MyTextFormField::applyStyle() {
    const auto &colors = AdminTheme::content();
    const auto style = QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2px; padding: %3px;"
                                      " background: transparent; color: %4; }"
                                      "QLineEdit:focus { border-color: %5; }")
                           .arg(cssRgba(colors.onBackground, FormMetrics::kBorderAlpha))
                           .arg(FormMetrics::kBorderRadius)
                           .arg(FormMetrics::kInputPadding)
                           .arg(colors.onBackground.name(), colors.primary.name());
    if (m_edit->styleSheet() != style)
        m_edit->setStyleSheet(style);
    styleMessage();
}
