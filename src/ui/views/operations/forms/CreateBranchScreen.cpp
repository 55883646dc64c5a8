/*
 * Builds the branch form from a fixed table of field descriptions and saves it as a new or a
 * changed branch. The table's order decides the layout and also links each description to its
 * widget, because m_fields is filled in the same order. The controller's edited branch, null for a
 * new one, chooses the title, the last crumb and the request that save() starts. Refreshes from
 * the controller update the accessible names and the save button.
 */
#include "ui/views/operations/forms/CreateBranchScreen.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/controllers/operations/forms/CreateBranchController.h"
#include "core/navigation/Routes.h"
#include "core/services/Translator.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/forms/FormPageMetrics.h"
#include "ui/views/operations/forms/FormSaveButton.h"

#include <QVBoxLayout>

namespace {

// In the order the form shows them.
const QList<FormPage::FieldLook> &fieldLooks() {
    // Each entry gives the validator name, label key, hint and keyboard. The list is built once,
    // on first use, and the constructor and field() both rely on its order.
    static const QList<FormPage::FieldLook> looks{
        {CreateBranchController::nameField, QStringLiteral("branch_name"), QStringLiteral("Doki branch"),
         MyTextFormField::Keyboard::name},
        {CreateBranchController::phoneField, QStringLiteral("branch_phone"), QStringLiteral("011525XXXXX"),
         MyTextFormField::Keyboard::name},
        {CreateBranchController::addressField, QStringLiteral("branch_address"),
         QStringLiteral("22 doki- cairo"), MyTextFormField::Keyboard::name},
        {CreateBranchController::locationField, QStringLiteral("location_url"),
         QStringLiteral("https://maps.google.com/?q=30.0444,31.2357"), MyTextFormField::Keyboard::name},
    };
    return looks;
}

QString titleKeyFor(bool editing) {
    return editing ? QStringLiteral("edit_branch") : QStringLiteral("create_branch");
}

QList<FormPage::Crumb> crumbsFor(bool editing) {
    return {{QStringLiteral("workspaces"), QString::fromLatin1(Routes::workspaces), false, false},
            {QStringLiteral("manage_workspace"), QString::fromLatin1(Routes::manageWorkspace), false, true},
            {titleKeyFor(editing), {}, true, false}};
}

} // namespace

// An argument that holds no BranchModelPtr yields an empty one, which makes this the form for a
// new branch.
CreateBranchScreen::CreateBranchScreen(const PageEntry &page, QWidget *parent)
    : CreateBranchScreen(page.argument().value<BranchModelPtr>(),
                         page.queryParameter(QStringLiteral("workspaceId")), &page, parent) {}

// The branch is moved into the controller here, so the body must ask the controller for it and not
// read the parameter again.
CreateBranchScreen::CreateBranchScreen(BranchModelPtr edited, QString workspaceId, const PageEntry *page,
                                       QWidget *parent)
    : FormPage(page, parent)
    , m_controller(ControllerRegistry::instance().replace<CreateBranchController>(std::move(edited), page))
    , m_workspaceId(std::move(workspaceId)) {
    setObjectName(QStringLiteral("CreateBranchScreen"));
    auto *form = new MyForm(m_controller->validator());
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins({});
    column->setSpacing(0);
    for (const FieldLook &look : fieldLooks()) {
        // m_fields is still empty for the first field, so that one gets no gap above it; the four
        // fields have three gaps between them.
        auto *field =
            addTextField(column, m_controller->validator(), look, !m_fields.isEmpty(), [this] { save(); });
        m_fields.append({look.labelKey, field});
    }
    column->addWidget(MySpacing::height(FormPageMetrics::buttonsGap));
    m_save = new FormSaveButton(FormSaveButton::Spinner::replacesButton, FormPageMetrics::smallSpinner,
                                [this] { save(); });
    column->addWidget(buttonRow(m_save));

    const bool editing = m_controller->editedBranch() != nullptr;
    build(form, fields, titleKeyFor(editing), crumbsFor(editing));
    connect(m_controller, &MyController::refreshed, this, &CreateBranchScreen::refreshFromController);
    refreshFromController();
}

CreateBranchScreen::~CreateBranchScreen() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Finds the position of the name in the table and returns the widget at the same position. For
// phoneField the match is at index 1, so m_fields.at(1) is returned. An unknown name gives null.
MyTextFormField *CreateBranchScreen::field(const QString &name) const {
    for (int index = 0; index < fieldLooks().size(); ++index) {
        if (fieldLooks().at(index).name == name)
            return m_fields.at(index).second;
    }
    return nullptr;
}

// Does nothing while a save is running or when the form fails its check. The workspace id goes
// along with both requests.
void CreateBranchScreen::save() {
    auto *controller = m_controller.data();
    if (!controller || controller->saving() || !form()->validate())
        return;
    if (controller->editedBranch())
        startDetached(controller->updateBranch(m_workspaceId), QStringLiteral("Updating a branch"));
    else
        startDetached(controller->addNewBranch(m_workspaceId), QStringLiteral("Creating a branch"));
}

void CreateBranchScreen::refreshFromController() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    retranslate();
    // The visible labels are handled by retranslate(), but the accessible names are not among its
    // kept texts, so they are set here from the stored label keys.
    for (const auto &[labelKey, field] : m_fields)
        field->lineEdit()->setAccessibleName(Translator::translate(labelKey));
    m_save->setLabel(Translator::translate(QStringLiteral("save")));
    m_save->setSaving(controller->saving());
}
