#include "ui/kit/inputs/MyFormField.h"

#include "ui/kit/inputs/FormMetrics.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QEvent>
#include <QLabel>

MyFormField::MyFormField(QWidget *parent)
    : QWidget(parent)
    , m_messageLabel(new QLabel(this)) {
    m_messageLabel->setWordWrap(true);
    m_messageLabel->hide();
    alignMessage();
}

// A wrapped label lays its text out in the text's own direction, so an English
// message would sit on the left of a right-to-left form: pin it to the start side.
void MyFormField::alignMessage() {
    const auto side = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    m_messageLabel->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | side);
}

void MyFormField::showMessage(const QString &message) {
    m_message = message;
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    if (m_input)
        m_input->setAccessibleDescription(message);
}

void MyFormField::styleMessage() {
    m_messageLabel->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                      .arg(AdminTheme::content().danger.name())
                                      .arg(FormMetrics::kMessagePixelSize));
}

void MyFormField::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
    if (event->type() == QEvent::LayoutDirectionChange)
        alignMessage();
    QWidget::changeEvent(event);
}
