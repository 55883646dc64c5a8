/*
 * Asks the signed-in user for the missing profile data and starts saving once every check passes.
 * Widgets are built once; afterwards the controller's refreshed signal runs refreshFromController,
 * which sets the texts, the gender checks and the loader again from the current state. The gender
 * options and the picture uploader only report to the controller, and save() reads the values back
 * from there. Error lines are raised by save() and taken down by a refresh once the value is
 * present.
 */
#include "ui/views/account/CompleteAccountDataPage.h"

#include "core/async/Detached.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/account/CompleteAccDataController.h"
#include "core/services/Translator.h"
#include "records/user/UserModel.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/account/AccountPageMetrics.h"
#include "ui/views/account/ImageUploaderWidget.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString exampleUserName = QStringLiteral("mona_ali");

// Starts hidden, and a hidden widget takes no room in its layout, so the form shows no gap until
// showMessage has something to say.
MyText *errorLine() {
    MyText::Overrides overrides;
    overrides.color = QColor(0xD3, 0x2F, 0x2F);
    auto *line = MyText::bodySmall(QString(), overrides);
    line->hide();
    return line;
}

// No message both clears and hides the line, so one call serves to raise an error and to take it
// down.
void showMessage(MyText *line, const std::optional<QString> &message) {
    line->setText(message.value_or(QString()));
    line->setVisible(message.has_value());
}

// A missing user, a missing address and an empty address all count as having no picture.
bool userHasPicture() {
    return myUser && myUser->imageUrl && !myUser->imageUrl->isEmpty();
}

} // namespace

CompleteAccountDataPage::CompleteAccountDataPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<CompleteAccDataController>()) {
    setObjectName(QStringLiteral("CompleteAccountDataPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(MySpacing::all(AccountPageMetrics::pagePadding));
    m_form = new MyForm(m_controller->validator());
    m_form->setMaximumWidth(AccountPageMetrics::formMaxWidth);
    // Centred by stretches rather than an alignment, so that the form gets
    // the whole height its wrapped texts need.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_form, 3);
    row->addStretch(1);
    outer->addLayout(row, 1);

    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins({});
    column->setSpacing(AccountPageMetrics::fieldGap);
    MyText::Overrides title;
    title.fontWeight = 700;
    title.alignment = Qt::AlignCenter;
    // Labels are created empty because translated() fills them in and records the key for later
    // changes of language.
    column->addWidget(translated(MyText::titleLarge(QString(), title), QStringLiteral("complete_your_data")));
    MyText::Overrides muted;
    muted.muted = true;
    muted.alignment = Qt::AlignCenter;
    auto *subtitle = translated(MyText::bodySmall(QString(), muted),
                                QStringLiteral("fill_the requested_data_so_you_can_access_app_features"));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addWidget(MySpacing::height(AccountPageMetrics::sectionGap));
    // A user who already has a picture gets no picture section, and save() then demands none: it
    // tests m_imageUploader to tell the two cases apart.
    if (!userHasPicture())
        column->addWidget(_buildPicture());

    column->addWidget(translated(MyText::labelLarge(QString()), QStringLiteral("user_name")));
    m_userNameField =
        new MyTextFormField(m_controller->validator(), CompleteAccDataController::userNameField, QString());
    m_userNameField->setKeyboard(MyTextFormField::Keyboard::name);
    // The hint is optional: a line edit of another type simply goes without it.
    if (auto *edit = dynamic_cast<HintLineEdit *>(m_userNameField->lineEdit()))
        edit->setHint(QStringLiteral("Ex: ") + exampleUserName);
    m_userNameField->lineEdit()->setAccessibleName(Translator::translate(QStringLiteral("user_name")));
    column->addWidget(m_userNameField);
    column->addWidget(_buildGender());
    column->addWidget(MySpacing::height(AccountPageMetrics::sectionGap));
    column->addWidget(_buildSaveButton(), 0, Qt::AlignHCenter);
    column->addStretch();

    // Connected after all the widgets are built, as the refresh uses the name field, the options,
    // the save button and the loader without testing them. The direct call then sets the first
    // state, which includes hiding the loader when nothing is being saved.
    connect(m_controller, &MyController::refreshed, this, &CompleteAccountDataPage::refreshFromController);
    refreshFromController();
}

// Pairs with the replace call in the constructor. The QPointer gives null if the controller was
// deleted earlier.
CompleteAccountDataPage::~CompleteAccountDataPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

QWidget *CompleteAccountDataPage::_buildPicture() {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins({});
    layout->addWidget(translated(MyText::labelLarge(QString()), QStringLiteral("profile_image")));
    const QPointer<CompleteAccDataController> controller = m_controller;
    m_imageUploader =
        new ImageUploaderWidget(AccountPageMetrics::completionPictureSize,
                                [controller](const QString &extension, const std::optional<QString> &file) {
                                    if (controller)
                                        controller->pickImage(extension, file);
                                });
    layout->addWidget(m_imageUploader, 0, Qt::AlignHCenter);
    m_pictureMessage = errorLine();
    layout->addWidget(m_pictureMessage);
    return box;
}

QWidget *CompleteAccountDataPage::_buildGender() {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins({});
    auto *row = new QHBoxLayout;
    row->setSpacing(AccountPageMetrics::genderSpacing);
    m_male = new QRadioButton(QStringLiteral("M"));
    m_female = new QRadioButton(QStringLiteral("F"));
    for (QRadioButton *option : {m_male, m_female}) {
        // The controller's gender decides which option is on.
        option->setAutoExclusive(false);
        // The button's own text is the value sent to the controller, and the refresh compares
        // against the same letters. Translating these labels would change the stored value and
        // break that match.
        const QString value = option->text();
        connect(option, &QRadioButton::clicked, this, [this, value] {
            if (m_controller)
                m_controller->pickGender(value);
        });
        row->addWidget(option);
    }
    row->addStretch();
    layout->addLayout(row);
    m_genderMessage = errorLine();
    layout->addWidget(m_genderMessage);
    return box;
}

QWidget *CompleteAccountDataPage::_buildSaveButton() {
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins({});
    // Made once and kept; refreshFromController shows it only while the controller is saving.
    m_saveProgress = new MyCircleLoader(AccountPageMetrics::saveProgressSize);
    row->addWidget(m_saveProgress);
    MyText::Overrides white;
    white.color = Qt::white;
    row->addWidget(translated(MyText::labelLarge(QString(), white), QStringLiteral("save")));
    m_saveButton = MyButton::rounded(
        content, [this] { save(); }, MySpacing::xy(24, 12));
    m_saveButton->setAccessibleName(Translator::translate(QStringLiteral("save")));
    return m_saveButton;
}

// Runs all the checks before deciding, so that the user sees every problem at once rather than one
// per click. With a valid name, no picture and gender "M", the picture line appears, the gender
// line stays hidden and nothing is saved.
void CompleteAccountDataPage::save() {
    auto *controller = m_controller.data();
    // The button is not disabled during a save, so further clicks end here.
    if (!controller || controller->saving())
        return;
    bool valid = m_form->validate();
    if (m_imageUploader) {
        const bool missing = !controller->pickedImage();
        showMessage(m_pictureMessage, missing ? std::optional<QString>(pickImageMessage) : std::nullopt);
        // Combined after validate() has run, so a missing picture does not keep the field errors
        // from showing.
        valid = valid && !missing;
    }
    // An unset gender and an empty one are treated alike.
    const bool noGender = controller->pickedGender().value_or(QString()).isEmpty();
    showMessage(m_genderMessage, noGender ? std::optional<QString>(genderMessage) : std::nullopt);
    if (valid && !noGender)
        startDetached(controller->completeUserProfile(), QStringLiteral("Saving the profile"));
}

// Sets the text now and remembers the label with its key, so the refresh can translate it again.
// Returns the same label so that calls can be nested in addWidget.
MyText *CompleteAccountDataPage::translated(MyText *text, const QString &key) {
    text->setText(Translator::translate(key));
    m_texts.emplace_back(text, key);
    return text;
}

void CompleteAccountDataPage::refreshFromController() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    for (const auto &[text, key] : m_texts) {
        if (text)
            text->setText(Translator::translate(key));
    }
    // Accessible names are not among the recorded labels, so they are translated again by hand.
    m_userNameField->lineEdit()->setAccessibleName(Translator::translate(QStringLiteral("user_name")));
    m_saveButton->setAccessibleName(Translator::translate(QStringLiteral("save")));
    // Only the first letter counts: "Male" and "M" both turn on the first option, "Female" and "F"
    // the second, and an empty gender leaves both off.
    const QString gender = controller->pickedGender().value_or(QString()).left(1);
    m_male->setChecked(gender == QStringLiteral("M"));
    m_female->setChecked(gender == QStringLiteral("F"));
    // A refresh only takes messages down. It never raises one, so the form does not complain
    // before the first attempt to save.
    if (!gender.isEmpty())
        showMessage(m_genderMessage, std::nullopt);
    if (m_imageUploader && controller->pickedImage())
        showMessage(m_pictureMessage, std::nullopt);
    m_saveProgress->setVisible(controller->saving());
}
