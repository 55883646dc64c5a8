/*
 * Runs a two-stage sign-in on one form, with the controller's requestState() deciding the stage.
 * The first show creates the controller and builds the widgets; after that the refreshed signal
 * leads to onRefreshed(), which adds or removes the code area, locks the number and updates the
 * captions. User actions flow the other way: the button, Enter, the resend link and a completed
 * code start detached controller calls, which are skipped while the controller is busy.
 */
#include "ui/views/auth/pages/LoginPage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/auth/LoginController.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/auth/fields/OtpMetrics.h"
#include "ui/views/auth/fields/OtpPinField.h"
#include "ui/views/auth/fields/PhonePickerField.h"
#include "ui/views/auth/layout/AuthLayout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using StringExtensions::capitalizeWords;

namespace {

constexpr int kLoaderSize = 14;
constexpr int kIconPixelSize = 20;
constexpr int kGap = 12;
constexpr QMargins kButtonPadding(24, 12, 24, 12);

} // namespace

LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent) {
    setAccessibleName(Translator::translate(QStringLiteral("login")));
}

LoginController *LoginPage::controller() const {
    return m_controller;
}

LoginPage::~LoginPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// A null m_controller marks a page that is not built yet. It is set before build(), which uses it
// throughout.
void LoginPage::showEvent(QShowEvent *event) {
    if (!m_controller) {
        m_controller = ControllerRegistry::instance().replace<LoginController>();
        build();
        connect(m_controller, &MyController::refreshed, this, &LoginPage::onRefreshed);
        // Called by hand because build() leaves the button caption empty and the visibility of the
        // edit button and loader unset; the signal covers only later refreshes.
        onRefreshed();
    }
    QWidget::showEvent(event);
}

void LoginPage::build() {
    auto *validator = m_controller->formValidator();
    m_form = new MyForm(validator);
    m_formLayout = new QVBoxLayout(m_form);
    m_formLayout->setContentsMargins(AppStyle::pagePadding, AppStyle::pagePadding, AppStyle::pagePadding,
                                     AppStyle::pagePadding);
    m_formLayout->setSpacing(kGap);

    MyText::Overrides titleStyle;
    titleStyle.fontWeight = 700;
    titleStyle.alignment = Qt::AlignCenter;
    m_formLayout->addWidget(translated(MyText::titleLarge(QString(), titleStyle), QStringLiteral("login")));
    MyText::Overrides mutedStyle;
    mutedStyle.muted = true;
    mutedStyle.alignment = Qt::AlignCenter;
    auto *subtitle = translated(MyText::bodySmall(QString(), mutedStyle),
                                QStringLiteral("provide_phone_number_to_access_admin_panel"));
    subtitle->setWordWrap(true);
    m_formLayout->addWidget(subtitle);
    m_formLayout->addWidget(translated(MyText::labelLarge(QString()), QStringLiteral("phone"), true));

    auto *phoneRow = new QHBoxLayout;
    m_phoneField = new PhonePickerField(validator, QStringLiteral("phone"));
    m_phoneField->numberEdit()->setAccessibleName(
        capitalizeWords(Translator::translate(QStringLiteral("phone"))));
    // The starting value is handed over directly, as the connection below passes on only later
    // changes.
    m_controller->setPhone(m_phoneField->value());
    connect(m_phoneField, &PhonePickerField::changed, m_controller, &LoginController::setPhone);
    m_phoneField->setOnSubmitted([this] { phoneSubmitted(); });
    phoneRow->addWidget(m_phoneField, 1);
    m_editButton = new QToolButton;
    m_editButton->setFont(LineIcons::font(kIconPixelSize));
    m_editButton->setText(LineIcons::glyph(QStringLiteral("lni-pencil-1")));
    m_editButton->setAutoRaise(true);
    m_editButton->setCursor(Qt::PointingHandCursor);
    m_editButton->setAccessibleName(Translator::translate(QStringLiteral("edit_phone")));
    m_editButton->setToolTip(m_editButton->accessibleName());
    connect(m_editButton, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->editPhone();
    });
    phoneRow->addWidget(m_editButton, 0, Qt::AlignTop);
    m_formLayout->addLayout(phoneRow);

    auto *buttonContent = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttonContent);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_loader = new MyCircleLoader(kLoaderSize);
    buttonRow->addWidget(m_loader);
    MyText::Overrides captionStyle;
    captionStyle.color = QColor(Qt::white);
    m_caption = MyText::labelLarge(QString(), captionStyle);
    buttonRow->addWidget(m_caption);
    m_submitButton = MyButton::rounded(
        buttonContent, [this] { submit(); }, kButtonPadding);
    m_formLayout->addWidget(m_submitButton, 0, Qt::AlignHCenter);

    // The callback holds the form through a QPointer, so a form that is gone counts as invalid
    // instead of being dereferenced.
    m_controller->setFormValidation([form = QPointer<MyForm>(m_form)] { return form && form->validate(); });

    // The form was created without a parent; the layout reparents it, and from then on the widget
    // tree owns it.
    m_authLayout = new AuthLayout(m_form, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_authLayout);
}

// Called by onRefreshed() once the request has succeeded and no code area exists. m_codeArea,
// m_otpField and m_resendButton all point into the one widget tree built here, so deleting
// m_codeArea clears the three of them together.
void LoginPage::buildCodeArea() {
    m_controller->registerOtpField();
    m_codeArea = new QWidget;
    auto *layout = new QVBoxLayout(m_codeArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    layout->addWidget(translated(MyText::labelLarge(QString()), QStringLiteral("otp")));
    auto *otpField = new OtpPinField(m_controller->formValidator(), QStringLiteral("otp"));
    m_otpField = otpField;
    connect(otpField, &OtpPinField::completed, this, [this] {
        // A completed code is verified without a press of the button; the busy test keeps this
        // from overlapping a running call.
        if (auto *controller = m_controller.data(); controller && !controller->busy())
            startDetached(controller->verifyOtp(), QStringLiteral("Verifying the code"));
    });
    layout->addWidget(otpField);
    MyText::Overrides greyStyle;
    greyStyle.color = QColor(Qt::gray);
    auto *resendCaption =
        translated(MyText::bodySmall(QString(), greyStyle), QStringLiteral("resend_code?"), true);
    m_resendButton = MyButton::text(resendCaption, [this] {
        if (auto *controller = m_controller.data(); controller && !controller->busy())
            startDetached(controller->sendOtp(), QStringLiteral("Sending the code"));
    });
    layout->addWidget(m_resendButton, 0, Qt::AlignTrailing);
    // Above the submit button.
    m_formLayout->insertWidget(m_formLayout->indexOf(m_submitButton), m_codeArea);
    // Moves the focus on, so that the code can be typed without a click first.
    if (QLineEdit *first = otpField->cell(0))
        first->setFocus();
}

// Text, key and capitalisation are kept in m_texts so that onRefreshed() can translate again
// later. Callers pass in a text that is still empty and get the same pointer back, which lets the
// call sit inside addWidget().
MyText *LoginPage::translated(MyText *text, const QString &key, bool capitalise) {
    text->setText(capitalise ? capitalizeWords(Translator::translate(key)) : Translator::translate(key));
    m_texts.push_back({text, key, capitalise});
    return text;
}

// Brings the widgets in line with the controller and can run repeatedly: the code area is built
// only if missing and deleted only if present. The page keeps no stage of its own.
void LoginPage::onRefreshed() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    const bool codeStage = controller->requestState() == LoginController::RequestState::success;
    m_phoneField->setEditable(!codeStage);
    m_editButton->setVisible(codeStage);
    if (codeStage && !m_codeArea)
        buildCodeArea();
    else if (!codeStage && m_codeArea)
        delete m_codeArea;

    const auto caption =
        Translator::translate(codeStage ? QStringLiteral("verify_otp") : QStringLiteral("Send_otp"));
    m_caption->setText(caption);
    // The texts follow a change of language.
    for (const auto &[text, key, capitalise] : m_texts) {
        // Texts of a deleted code area remain in the list with a null pointer and are passed over.
        if (text)
            text->setText(capitalise ? capitalizeWords(Translator::translate(key))
                                     : Translator::translate(key));
    }
    m_editButton->setAccessibleName(Translator::translate(QStringLiteral("edit_phone")));
    m_editButton->setToolTip(m_editButton->accessibleName());
    m_submitButton->setAccessibleName(caption);
    m_loader->setVisible(controller->busy());
}

// Enter in the number sends the code. Once a code is out the number is
// locked and Enter goes on with the code instead: it verifies a complete
// code, or else takes the focus to the first empty cell.
void LoginPage::phoneSubmitted() {
    auto *controller = m_controller.data();
    if (!controller || controller->busy())
        return;
    if (controller->requestState() != LoginController::RequestState::success) {
        startDetached(controller->signIn(), QStringLiteral("Signing in"));
        return;
    }
    const OtpPinField *otpField = m_otpField.data();
    if (!otpField)
        return;
    // With the first three cells filled, the loop stops at index 3 and focuses the fourth; only
    // when no cell is empty does it run through to submit().
    for (int index = 0; index < OtpMetrics::kCells; ++index) {
        if (QLineEdit *cell = otpField->cell(index); cell && cell->text().isEmpty()) {
            cell->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    submit();
}

// Shared by the button and by Enter on a complete code. The busy test comes before validate(), so
// the form is not validated while a call is running. After that the stage decides: verifyOtp()
// once a code is out, signIn() before.
void LoginPage::submit() {
    auto *controller = m_controller.data();
    if (!controller || controller->busy() || !m_form->validate())
        return;
    if (controller->requestState() == LoginController::RequestState::success)
        startDetached(controller->verifyOtp(), QStringLiteral("Verifying the code"));
    else
        startDetached(controller->signIn(), QStringLiteral("Signing in"));
}
