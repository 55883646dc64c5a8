/*
 * Shows a form that creates a platform user or edits the one carried by the page's argument, as
 * the controller's isEditMode() tells. A refresh without tags rebuilds the whole content, while a
 * tagged one swaps just the type section or the save button, so that the phone field and what was
 * typed in it stay. The member pointers to form, rows and buttons refer to the current build and
 * are set again by each one. The save button and the phone field both end in submit(), which
 * validates before it starts the save.
 */
#include "ui/views/platform_users/CreatePlatformUserPage.h"

#include "core/async/Detached.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/platform_users/CreatePlatformUserController.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/NavigationService.h"
#include "core/services/Translator.h"
#include "records/user/UserModel.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/UserTypeChips.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/auth/fields/PhonePickerField.h"
#include "ui/views/platform_users/PlatformUsersMetrics.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kPhoneHint = QStringLiteral("11525XXXXX");
const QString kInitialCountry = QStringLiteral("EG");

QString capitalized(const char *key) {
    return StringExtensions::capitalizeWords(Translator::translate(QString::fromLatin1(key)));
}

// An argument of another type, or an empty one, gives null, which the controller receives as "no
// user to edit".
UserModelPtr editedUserOf(const QVariant &argument) {
    return argument.canConvert<UserModelPtr>() ? argument.value<UserModelPtr>() : nullptr;
}

} // namespace

CreatePlatformUserPage::CreatePlatformUserPage(const QVariant &argument, QWidget *parent)
    : QWidget(parent)
    , m_controller(
          ControllerRegistry::instance().replace<CreatePlatformUserController>(editedUserOf(argument)))
    , m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("CreatePlatformUserPage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Done before rebuild() hands the validator to the new form and its phone field.
    m_controller->formValidator()->reInitializeForm();
    connect(m_controller, &MyController::refreshed, this, &CreatePlatformUserPage::onRefreshed);
    // Runs before rebuild(), so the content is built from the state that onInit() leaves. A
    // refresh sent from within it may build the content early; rebuild() then replaces that.
    m_controller->onInit();
    rebuild();
}

CreatePlatformUserPage::~CreatePlatformUserPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

void CreatePlatformUserPage::onRefreshed(const QStringList &tags) {
    if (tags.isEmpty()) {
        rebuild();
        // The rebuild has already made a new type section and save button, so the tags need no
        // further look.
        return;
    }
    if (tags.contains(CreatePlatformUserController::typeTag))
        replaceTypeSection();
    if (tags.contains(CreatePlatformUserController::creatingTag))
        replaceSaveButton();
}

void CreatePlatformUserPage::rebuild() {
    using namespace PlatformUsersMetrics;
    // The refresh may have been set off by a widget inside the old content, so that content is
    // hidden now and deleted later from the event loop, not while its own handler may still be
    // running.
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_buildHeader());
    column->addSpacing(kSectionGap);

    auto *grid = new QWidget;
    auto *flex = new MyFlex(grid);
    flex->setContentsMargins(MySpacing::x(kPagePadding / 2));
    auto *card = new MyFormCard(Translator::translate(QStringLiteral("general")), _buildFormSection(),
                                KitIcons::icon(KitIcons::Kind::edit, AdminTheme::primaryOnSurface(), 16));
    flex->addWidget(card, QStringLiteral("lg-8 md-12"));
    column->addWidget(grid);
    column->addStretch();
    m_layout->addWidget(m_content);
    // Comes last, when the content is complete and stands in the page.
    FocusOrder::placeInPageOrder(m_content);
}

QWidget *CreatePlatformUserPage::_buildHeader() {
    auto *controller = m_controller.data();
    // An empty widget stands in when the controller is gone, so the layout still gets something to
    // add.
    if (!controller)
        return new QWidget;
    const QString text =
        capitalized(controller->isEditMode() ? "edit_platform_user" : "create_platform_user");
    auto *header = new MyPageHeader(text, {MyBreadcrumbItem{text, {}, true, {}}});
    header->setContentsMargins(MySpacing::x(PlatformUsersMetrics::kPagePadding));
    return header;
}

QWidget *CreatePlatformUserPage::_buildFormSection() {
    using namespace PlatformUsersMetrics;
    auto *controller = m_controller.data();
    if (!controller)
        return new QWidget;
    m_form = new MyForm(controller->formValidator());
    m_formColumn = new QVBoxLayout(m_form);
    m_formColumn->setContentsMargins(MySpacing::all(16));
    m_formColumn->setSpacing(0);
    // Edit mode has no phone field, so the pointer is cleared first; otherwise it could keep
    // pointing into an earlier build that is about to be deleted.
    m_phone = nullptr;
    if (!controller->isEditMode()) {
        m_formColumn->addWidget(MyText::labelLarge(capitalized("phone_number")));
        m_formColumn->addSpacing(kLabelGap);
        m_phone = new PhonePickerField(controller->formValidator(), CreatePlatformUserController::phoneField);
        // The form's phone input always holds a value: an empty number meets the phone rule.
        m_phone->setChecksEmptyNumber(true);
        // The country is selected before the value is read and before changed is connected. The
        // explicit setPhone() below therefore gives the controller the starting value, and the
        // connection carries later edits.
        m_phone->selectCountry(kInitialCountry);
        m_phone->numberEdit()->setPlaceholderText(kPhoneHint);
        m_phone->numberEdit()->setAccessibleName(capitalized("phone_number"));
        controller->setPhone(m_phone->value());
        connect(m_phone, &PhonePickerField::changed, controller, &CreatePlatformUserController::setPhone);
        m_phone->setOnSubmitted([this] { submit(); });
        m_formColumn->addWidget(m_phone);
        m_formColumn->addSpacing(kFieldGap);
    }
    m_formColumn->addWidget(MyText::labelLarge(capitalized("user_type")));
    m_formColumn->addSpacing(kLabelGap);
    m_typeSection = _buildTypeSection();
    m_formColumn->addWidget(m_typeSection);
    m_formColumn->addSpacing(kFieldGap);

    m_buttonsRow = new QWidget;
    auto *row = new QHBoxLayout(m_buttonsRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kButtonGap);
    row->addStretch();
    m_cancel = MyButton::text(MyText::labelLarge(Translator::translate(QStringLiteral("cancel"))), [] {
        // Does nothing when there is no navigator to go back with.
        if (auto *navigator = NavigationService::navigatorKey())
            navigator->pop();
    });
    row->addWidget(m_cancel);
    m_save = _buildSaveButton();
    row->addWidget(m_save);
    m_formColumn->addWidget(m_buttonsRow);
    return m_form;
}

// Uses m_controller without a check: _buildFormSection() has tested it before calling, and
// replaceTypeSection() runs on the controller's own signal.
QWidget *CreatePlatformUserPage::_buildTypeSection() {
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PlatformUsersMetrics::kLabelGap);
    const QPointer<CreatePlatformUserController> controller = m_controller;
    m_chips = new UserTypeChips(CreatePlatformUserController::availableUserTypes(myUser.get()),
                                m_controller->selectedType(), [controller](const UserTypeModel &type) {
                                    if (controller)
                                        startDetached(controller->selectUserType(type),
                                                      QStringLiteral("Choosing the user type"));
                                });
    m_chips->setName(capitalized("user_type"));
    column->addWidget(m_chips);
    // The summary is optional. Without one the pointer stays null instead of keeping the label of
    // the section being replaced.
    m_summary = nullptr;
    if (const auto summary = m_controller->responsibilitiesSummary()) {
        MyText::Overrides primary;
        primary.color = AdminTheme::primaryOnSurface();
        primary.ellipsis = false;
        m_summary = MyText::bodyMedium(*summary, primary);
        m_summary->setObjectName(QStringLiteral("responsibilitiesSummary"));
        column->addWidget(m_summary);
    }
    return section;
}

// The look and the action are fixed when the button is built, so a change of state needs a new
// button, which replaceSaveButton() provides.
MyButton *CreatePlatformUserPage::_buildSaveButton() {
    using namespace PlatformUsersMetrics;
    auto *controller = m_controller.data();
    if (!controller)
        return nullptr; // no button without the controller
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    MyText::Overrides white;
    white.color = Qt::white;
    QString label;
    if (controller->creating()) {
        row->addWidget(new MyCircleLoader(kButtonLoaderSize));
        label = Translator::translate(QStringLiteral("loading"));
    } else {
        label = Translator::translate(QLatin1String(controller->isEditMode() ? "update" : "save"));
    }
    row->addWidget(MyText::labelLarge(label, white));
    // Left empty while a save is running or the responsibilities are loading, so pressing cannot
    // start a save. In the second case the button still reads "save" or "update", without the
    // loader.
    std::function<void()> press;
    if (!controller->creating() && !controller->loadingResponsibilities())
        press = [this] { submit(); };
    auto *button = MyButton::rounded(content, std::move(press), MySpacing::xy(20, 10));
    button->setObjectName(QStringLiteral("save"));
    button->setAccessibleName(label);
    return button;
}

void CreatePlatformUserPage::replaceTypeSection() {
    if (!m_typeSection || !m_formColumn)
        return;
    QWidget *old = m_typeSection;
    m_typeSection = _buildTypeSection();
    // replaceWidget() returns the layout item of the old widget, which the caller has to delete;
    // the widget itself is left alone and is dealt with below.
    delete m_formColumn->replaceWidget(old, m_typeSection);
    FocusOrder::placeInPageOrder(m_typeSection);
    // Out of the form at once: the form validates the chips it holds.
    old->hide();
    old->setParent(nullptr);
    // Deleted later because the refresh may come from a press on one of these chips, whose handler
    // could still be running.
    old->deleteLater();
}

// Unlike the type section, the old button may stay a child of the row until it is deleted, as it
// holds no input to validate; hiding it is enough.
void CreatePlatformUserPage::replaceSaveButton() {
    if (!m_save || !m_buttonsRow)
        return;
    MyButton *old = m_save;
    m_save = _buildSaveButton();
    delete m_buttonsRow->layout()->replaceWidget(old, m_save);
    // A new widget joins the end of Qt's tab order, so it has to be moved to its place on the
    // page.
    FocusOrder::placeInPageOrder(m_save);
    old->hide();
    old->deleteLater();
}

// The checks run from left to right, so validate() is reached only with a live controller and a
// built form, and a form that fails it starts no save.
void CreatePlatformUserPage::submit() {
    if (!m_controller || !m_form || !m_form->validate())
        return;
    startDetached(m_controller->save(), QStringLiteral("Saving the platform user"));
}
