/*
 * Lays out the fields for inviting a workspace user or changing an existing one's access, and ties
 * them to a controller that holds the roles, the selections and the saving state. The constructor
 * registers the controller, builds the column, hands it to FormPage::build and then starts loading
 * the roles. Choices in the selectors go straight to the controller; its refreshed signal comes
 * back through refreshFromController, which updates labels, role options and the save button.
 * Whether a user is being edited is read from the controller, not kept here.
 */
#include "ui/views/operations/forms/AddUserScreen.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/forms/AddUserController.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/RoleSelector.h"
#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/forms/FormPageMetrics.h"
#include "ui/views/operations/forms/FormSaveButton.h"

#include <QVBoxLayout>

namespace {

const QString phoneLabelKey = QStringLiteral("user_phone");

// Translation key of the save button's label, looked up again on each refresh so that it follows
// the language.
QString saveKeyFor(bool editing) {
    return editing ? QStringLiteral("save_edits") : QStringLiteral("create");
}

// The values of a crumb are key, route, current and closesPage. The middle crumb has a route and
// closesPage, so its tap closes this page; the last has no route because it is the page itself.
QList<FormPage::Crumb> crumbsFor(bool editing) {
    return {{QStringLiteral("workspaces"), QString::fromLatin1(Routes::workspaces), false, false},
            {QStringLiteral("manage_workspace"), QString::fromLatin1(Routes::manageWorkspace), false, true},
            {editing ? QStringLiteral("edit_user") : QStringLiteral("create_user"), {}, true, false}};
}

// The selector takes its selection as a list, so an optional role becomes a list of one, and no
// role an empty list.
QList<RoleModel> roleList(const std::optional<RoleModel> &role) {
    return role ? QList<RoleModel>{*role} : QList<RoleModel>{};
}

} // namespace

AddUserScreen::AddUserScreen(const PageEntry &page, QWidget *parent)
    : AddUserScreen(AddUserPageArguments::fromArgument(page.argument()), &page, parent) {}

AddUserScreen::AddUserScreen(const AddUserPageArguments &arguments, const PageEntry *page, QWidget *parent)
    : FormPage(page, parent)
    , m_controller(ControllerRegistry::instance().replace<AddUserController>(arguments.workspace,
                                                                             arguments.userModel, page)) {
    setObjectName(QStringLiteral("AddUserScreen"));
    // Runs before MyForm and the phone field are given this validator; keep that order.
    m_controller->validator()->reInitializeForm();
    const bool editing = m_controller->editing();
    auto *form = new MyForm(m_controller->validator());
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins({});
    column->setSpacing(0);
    // When editing there is no phone field and m_phoneField stays null, so later uses must check
    // it.
    if (!editing) {
        column->addWidget(fieldLabel(phoneLabelKey));
        column->addWidget(MySpacing::height(FormPageMetrics::labelGap));
        m_phoneField =
            new MyTextFormField(m_controller->validator(), AddUserController::phoneField, QString());
        m_phoneField->setKeyboard(MyTextFormField::Keyboard::name);
        if (auto *edit = dynamic_cast<HintLineEdit *>(m_phoneField->lineEdit()))
            edit->setHint(QStringLiteral("01152544552"));
        m_phoneField->setOnSubmitted([this] { save(); });
        column->addWidget(m_phoneField);
        column->addWidget(MySpacing::height(FormPageMetrics::labelGap));
    }
    // The selector callbacks hold a guarded pointer because the destructor hands the controller
    // back before the base class deletes the child widgets.
    const QPointer<AddUserController> controller = m_controller;
    column->addWidget(fieldLabel(QStringLiteral("user_role")));
    m_roleSelector = new RoleSelector(m_controller->roles(), m_controller->selectedRole(),
                                      [controller](const RoleModel &role) {
                                          if (controller)
                                              controller->selectRole(role);
                                      });
    column->addWidget(m_roleSelector);
    column->addWidget(MySpacing::height(FormPageMetrics::labelGap));
    column->addWidget(fieldLabel(QStringLiteral("select_branches")));
    // The workspace is dereferenced without a check, so the page arguments must carry one.
    m_branchesSelector =
        new BranchesSelector(m_controller->workspace()->branches, m_controller->selectedBranches(),
                             [controller](const QList<BranchModelPtr> &branches) {
                                 if (controller)
                                     controller->selectBranches(branches);
                             });
    column->addWidget(m_branchesSelector);
    column->addWidget(MySpacing::height(FormPageMetrics::buttonsGap));
    m_save = new FormSaveButton(FormSaveButton::Spinner::insideButton, FormPageMetrics::smallSpinner,
                                [this] { save(); });
    column->addWidget(buttonRow(m_save));

    build(form, fields, QStringLiteral("create_user"), crumbsFor(editing));
    // Connected before the roles are requested below, so a refresh caused by their arrival reaches
    // this page. The direct call after it fills in the save label and the accessible names for the
    // first time.
    connect(m_controller, &MyController::refreshed, this, &AddUserScreen::refreshFromController);
    refreshFromController();
    startDetached(m_controller->loadRoles(), QStringLiteral("Loading the roles"));
}

AddUserScreen::~AddUserScreen() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Reached from the button and from Enter in the phone field. The saving check stops a second
// request while one runs, and since it comes before validate(), the form isn't checked again
// meanwhile.
void AddUserScreen::save() {
    auto *controller = m_controller.data();
    if (!controller || controller->saving() || !form()->validate())
        return;
    startDetached(controller->save(), controller->editing() ? QStringLiteral("Changing a user's access")
                                                            : QStringLiteral("Inviting a user"));
}

void AddUserScreen::refreshFromController() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    retranslate();
    if (m_phoneField)
        m_phoneField->lineEdit()->setAccessibleName(Translator::translate(phoneLabelKey));
    // Only a changed role list touches the selector. A refresh that merely reports saving leaves
    // it as the user has it; when the options do change, the controller's selected role is put
    // back after them.
    if (m_roleSelector->options() != controller->roles()) {
        m_roleSelector->setOptions(controller->roles());
        m_roleSelector->setSelection(roleList(controller->selectedRole()));
        m_roleSelector->restart();
    }
    m_save->setLabel(Translator::translate(saveKeyFor(controller->editing())));
    m_save->setSaving(controller->saving());
}
