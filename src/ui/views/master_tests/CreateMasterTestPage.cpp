/*
 * Builds a page with a one-field form on top of a CreateMasterTestController and hands the actual
 * saving to that controller as a detached task. rebuild() makes the whole content in the current
 * language, while rebuildActions() only swaps the last widget of the button row between the save
 * button and a loader. The controller's refreshed signal chooses between the two by comparing the
 * language the texts were built in with the present one. Both the button and the name field end up
 * in save(), which decides whether a save may start.
 */
#include "ui/views/master_tests/CreateMasterTestPage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/master_tests/CreateMasterTestController.h"
#include "core/extensions/StringExtensions.h"
#include "core/navigation/NavigationService.h"
#include "core/services/Translator.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/master_tests/MasterTestsMetrics.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace MasterTestsMetrics;

namespace {

QString translatedTitle(const char *key) {
    return StringExtensions::capitalizeWords(Translator::translate(QString::fromLatin1(key)));
}

QString currentLanguage() {
    return ThemeCustomizer::instance().currentLanguage.code();
}

} // namespace

CreateMasterTestPage::CreateMasterTestPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::instance().replace<CreateMasterTestController>()) {
    setObjectName(QStringLiteral("CreateMasterTestPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins({});
    rebuild();
    // Texts are translated once, when the widgets are built, so a new language needs the whole
    // content again. Any other refresh touches only the save slot, which leaves the name field and
    // its text alone while a save starts and ends.
    connect(m_controller, &MyController::refreshed, this, [this] {
        if (m_language != currentLanguage())
            rebuild();
        else
            rebuildActions();
    });
}

CreateMasterTestPage::~CreateMasterTestPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

void CreateMasterTestPage::rebuild() {
    m_language = currentLanguage();
    // deleteLater() waits for the event loop, so the old content is hidden first; otherwise it
    // would stand in the layout beside the new one until then.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // Both point into the old content and go away with it. Clearing them makes rebuildActions()
    // start with an empty slot instead of retiring a widget of the previous build.
    m_save = nullptr;
    m_saveSlot = nullptr;
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(MySpacing::x(kPagePadding));
    column->setSpacing(kSectionGap);
    column->addWidget(_buildHeader());
    auto *grid = new QWidget;
    auto *flex = new MyFlex(grid);
    // The card lines up with the header rather than the grid's gutter.
    flex->setItemSpacing(0);
    flex->addWidget(_buildForm(), QStringLiteral("lg-8 md-12"));
    column->addWidget(grid);
    column->addStretch();
    m_layout->addWidget(m_content);
    FocusOrder::placeInPageOrder(m_content);
    // Has to follow _buildForm(), which creates m_actions and puts only the cancel button in it;
    // the save button comes from this call.
    rebuildActions();
}

QWidget *CreateMasterTestPage::_buildHeader() {
    const QString title = translatedTitle("add_master_test");
    const QList<MyBreadcrumbItem> items{
        MyBreadcrumbItem{Translator::translate(QStringLiteral("operations")), {}, false, {}},
        MyBreadcrumbItem{title, {}, true, {}}};
    return new MyPageHeader(title, items);
}

QWidget *CreateMasterTestPage::_buildForm() {
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins({});
    // The form and its field are given the same validator of the controller, and save() relies on
    // this form's validate() before it sends anything.
    m_form = new MyForm(m_controller->validator());
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(MySpacing::all(kCardPadding));
    form->setSpacing(kFormSpacing);
    const QString label = translatedTitle("masterTest_name");
    form->addWidget(MyText::labelLarge(label));
    m_nameField = new MyTextFormField(m_controller->validator(), CreateMasterTestController::nameField,
                                      QStringLiteral("master_test_name_hint"));
    m_nameField->setKeyboard(MyTextFormField::Keyboard::name);
    m_nameField->lineEdit()->setAccessibleName(label);
    // Submitting from the field takes the same path as the save button, with the same checks.
    m_nameField->setOnSubmitted([this] { save(); });
    form->addWidget(m_nameField);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(kButtonSpacing);
    // The stretch pushes the buttons to the far end of the row. Cancel is added here and the save
    // slot is appended later, so cancel comes first.
    m_actions->addStretch();
    m_cancel = MyButton::text(MyText::labelLarge(Translator::translate(QStringLiteral("cancel"))), [] {
        if (auto *navigator = NavigationService::navigatorKey())
            navigator->pop();
    });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_actions->addWidget(m_cancel);
    form->addLayout(m_actions);
    bodyLayout->addWidget(m_form);

    return new MyFormCard(Translator::translate(QStringLiteral("general")), body,
                          KitIcons::icon(KitIcons::Kind::edit, AdminTheme::primaryOnSurface()));
}

void CreateMasterTestPage::rebuildActions() {
    // A refresh sent while save() is still running would arrive inside the click handler of the
    // very button being replaced, so the button is hidden now and deleted only once control is
    // back in the event loop.
    if (m_saveSlot) {
        m_saveSlot->hide();
        m_saveSlot->deleteLater();
    }
    m_save = nullptr;
    // A controller that no longer exists counts as not saving: the button is shown, but save()
    // then returns without doing anything.
    if (const auto *controller = m_controller.data(); controller && controller->isSaving()) {
        m_saveSlot = new MyCircleLoader(kSaveLoaderSize);
        m_saveSlot->setAccessibleName(Translator::translate(QStringLiteral("loading")));
    } else {
        MyText::Overrides white;
        white.color = Qt::white;
        const QString label = Translator::translate(QStringLiteral("save"));
        m_save = MyButton::rounded(
            MyText::labelLarge(label, white), [this] { save(); }, MySpacing::xy(24, 10));
        m_save->setAccessibleName(label);
        m_save->setObjectName(QStringLiteral("saveButton"));
        m_saveSlot = m_save;
    }
    m_actions->addWidget(m_saveSlot);
    FocusOrder::placeInPageOrder(m_saveSlot);
}

void CreateMasterTestPage::save() {
    auto *controller = m_controller.data();
    // The field can still be submitted while the loader stands in for the button, so isSaving() is
    // what keeps a second save from starting. Validation comes last and is therefore not run again
    // during a save.
    if (!controller || controller->isSaving() || !m_form->validate())
        return;
    startDetached(controller->addNewTest(), QStringLiteral("Adding a master test"));
}
