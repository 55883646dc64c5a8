/*
 * Keeps a form field's message label: its text, its visibility and its colours.
 */
#include "helpers/widgets/forms/MyFormField.h"

#include "helpers/theme/AdminTheme.h"
#include "helpers/widgets/forms/FormMetrics.h"

#include <QEvent>
#include <QLabel>

MyFormField::MyFormField(QWidget *parent)
    : QWidget(parent)
    , m_messageLabel(new QLabel(this)) {
    m_messageLabel->setWordWrap(true);
    m_messageLabel->hide();
}

void MyFormField::showMessage(const QString &message) {
    m_message = message;
    // An empty message clears and hides the label, and empties the input's accessible description
    // too, so no separate clearing call is needed.
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    if (m_input)
        m_input->setAccessibleDescription(message);
}

void MyFormField::styleMessage() {
    // The colour is written into the sheet as plain text, so a later theme change shows only when
    // this runs again.
    m_messageLabel->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                      .arg(AdminTheme::content().danger.name())
                                      .arg(FormMetrics::kMessagePixelSize));
}

void MyFormField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}
