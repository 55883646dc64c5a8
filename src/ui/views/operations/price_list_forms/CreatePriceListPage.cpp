/*
 * Builds the form that creates a price list for a workspace, from three text inputs and a choice
 * among the workspace's branches. The inputs are checked by the controller's validator, while the
 * page itself keeps the ids of the selected branches and passes them on when saving. Both the save
 * button and the inputs' submit callback lead to save(), which starts the request detached. The
 * controller's refreshed signal then brings the button and the texts up to date.
 */
#include "ui/views/operations/price_list_forms/CreatePriceListPage.h"

#include "core/async/Detached.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/services/Translator.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/operations/forms/FormPageMetrics.h"
#include "ui/views/operations/forms/FormSaveButton.h"

#include <QVBoxLayout>

namespace {

// In the order the form shows them; each field's label is its name's
// translation.
const QList<FormPage::FieldLook> &fieldLooks() {
    // Each name appears twice, as the field's name and as its label key, which lets
    // refreshFromController translate the stored name directly.
    static const QList<FormPage::FieldLook> looks{
        {CreatePriceListController::nameField, CreatePriceListController::nameField,
         QStringLiteral("eg: Standard prices 2025"), MyTextFormField::Keyboard::name},
        {CreatePriceListController::serviceFeesField, CreatePriceListController::serviceFeesField,
         QStringLiteral("0.3"), MyTextFormField::Keyboard::number},
        {CreatePriceListController::minimumFeesField, CreatePriceListController::minimumFeesField,
         QStringLiteral("15"), MyTextFormField::Keyboard::number},
    };
    return looks;
}

const QString titleKey = QStringLiteral("create_price_list");

} // namespace

// An argument of another type gives a null workspace, which the code below accepts: no branches
// are offered and the workspace id is empty.
CreatePriceListPage::CreatePriceListPage(const PageEntry &page, QWidget *parent)
    : CreatePriceListPage(page.argument().value<WorkspaceModelPtr>(), &page, parent) {}

// The controller is registered in the initializer list because the form, the inputs and the signal
// connection in the body all need it.
CreatePriceListPage::CreatePriceListPage(WorkspaceModelPtr workspace, const PageEntry *page, QWidget *parent)
    : FormPage(page, parent)
    , m_controller(ControllerRegistry::instance().replace<CreatePriceListController>(page))
    , m_workspace(std::move(workspace)) {
    setObjectName(QStringLiteral("CreatePriceListPage"));
    auto *form = new MyForm(m_controller->validator());
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins({});
    column->setSpacing(0);
    for (const FieldLook &look : fieldLooks()) {
        // The flag is false for the first field and true for the two after it, so the append has
        // to stay inside the loop, after this call.
        auto *field =
            addTextField(column, m_controller->validator(), look, !m_fields.isEmpty(), [this] { save(); });
        m_fields.append({look.name, field});
    }
    column->addWidget(MySpacing::height(FormPageMetrics::fieldGap));
    column->addWidget(fieldLabel(QStringLiteral("select_branches")));
    column->addWidget(MySpacing::height(FormPageMetrics::labelGap));
    const QList<BranchModelPtr> offered = m_workspace ? m_workspace->branches : QList<BranchModelPtr>();
    // The callback receives the whole selection, so the ids are rebuilt each time rather than
    // added to. Going from branches A and B to B alone leaves just B's id.
    m_branches = new BranchesSelector(offered, {}, [this](const QList<BranchModelPtr> &selected) {
        m_pickedIds.clear();
        for (const BranchModelPtr &branch : selected)
            m_pickedIds << branch->id.value_or(QString());
    });
    column->addWidget(m_branches);
    column->addWidget(MySpacing::height(FormPageMetrics::buttonsGap));
    m_save = new FormSaveButton(FormSaveButton::Spinner::replacesButton, FormPageMetrics::largeSpinner,
                                [this] { save(); });
    column->addWidget(buttonRow(m_save));

    build(form, fields, titleKey,
          {{QStringLiteral("operations"), {}, false, false}, {titleKey, {}, true, false}});
    connect(m_controller, &MyController::refreshed, this, &CreatePriceListPage::refreshFromController);
    // Sets the first texts and button state by hand; m_save and m_fields must be filled before
    // this call.
    refreshFromController();
}

// Gives back the controller that the constructor registered, so its registration ends with the
// page.
CreatePriceListPage::~CreatePriceListPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Looks a field up by its controller name and returns nullptr for an unknown one, so callers must
// check the result.
MyTextFormField *CreatePriceListPage::field(const QString &name) const {
    for (const auto &[fieldName, field] : m_fields) {
        if (fieldName == name)
            return field;
    }
    return nullptr;
}

// The checks run in this order on purpose: while a creation is under way the function returns
// before validating, so a second press neither starts another request nor runs the validator
// again.
void CreatePriceListPage::save() {
    auto *controller = m_controller.data();
    if (!controller || controller->isLoading() || !form()->validate())
        return;
    const QString workspaceId = m_workspace ? m_workspace->id.value_or(QString()) : QString();
    startDetached(controller->createPriceList(m_pickedIds, workspaceId),
                  QStringLiteral("Creating a price list"));
}

// Runs at construction and after each controller refresh, so the button follows isLoading() and
// the accessible names follow the current language.
void CreatePriceListPage::refreshFromController() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    retranslate();
    for (const auto &[name, field] : m_fields)
        field->lineEdit()->setAccessibleName(Translator::translate(name));
    m_save->setLabel(Translator::translate(QStringLiteral("save")));
    m_save->setSaving(controller->isLoading());
}
