/*
 * Puts a label and a spinner into one row and switches them between idle and saving. The
 * constructor settles by mode whether the spinner goes into the button's content or beside the
 * button; from then on setSaving only changes what is visible and builds nothing new.
 */
#include "ui/views/operations/forms/FormSaveButton.h"

#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/forms/FormPageMetrics.h"

#include <QHBoxLayout>

FormSaveButton::FormSaveButton(Spinner spinner, int spinnerSize, std::function<void()> onPressed,
                               QWidget *parent)
    : QWidget(parent)
    , m_mode(spinner)
    , m_spinner(new MyCircleLoader(spinnerSize)) {
    auto *content = new QWidget;
    auto *inside = new QHBoxLayout(content);
    inside->setContentsMargins({});
    inside->setSpacing(0);
    MyText::Overrides white;
    white.color = Qt::white;
    m_label = MyText::labelLarge(QString(), white);
    if (m_mode == Spinner::insideButton) {
        inside->addWidget(m_spinner);
        m_spinnerGap = MySpacing::width(FormPageMetrics::spinnerLabelGap);
        inside->addWidget(m_spinnerGap);
    }
    inside->addWidget(m_label);
    m_button = MyButton::rounded(
        content, std::move(onPressed),
        MySpacing::xy(FormPageMetrics::saveButtonPaddingX, FormPageMetrics::saveButtonPaddingY));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(m_button);
    if (m_mode == Spinner::replacesButton)
        row->addWidget(m_spinner, 0, Qt::AlignCenter);
    // Starts idle. It runs last because setSaving uses the button, which needs the finished
    // content first.
    setSaving(false);
}

void FormSaveButton::setLabel(const QString &label) {
    m_label->setText(label);
    m_button->setAccessibleName(label);
    m_spinner->setAccessibleName(label);
}

void FormSaveButton::setSaving(bool saving) {
    m_spinner->setVisible(saving);
    // Only insideButton creates the gap. Left visible while idle, it would hold empty space before
    // the label.
    if (m_spinnerGap)
        m_spinnerGap->setVisible(saving);
    if (m_mode == Spinner::replacesButton)
        m_button->setVisible(!saving);
    // With the spinner inside, the content's width changes, so the layout has to ask for the
    // button's size again.
    m_button->updateGeometry();
}
