/*
 * Holds the common part of the test price forms: the controller's registration, the inputs with
 * their button row, and the path from a press to a save. A derived page calls buildFields while it
 * is constructed and only then refreshFromController, which needs the save button made there.
 * Later refreshes arrive through the controller's signal. save() validates and leaves the actual
 * request to the derived startSave.
 */
#include "ui/views/operations/price_list_forms/TestPricingFormPage.h"

#include "core/controllers/ControllerRegistry.h"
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

// In the order the forms show them.
const QList<FormPage::FieldLook> &fieldLooks() {
    // The order matters beyond the display: field() pairs this list with m_fields by index.
    static const QList<FormPage::FieldLook> looks{
        {TestPricingController::priceField, QStringLiteral("price"), QStringLiteral("399 EGP")},
        {TestPricingController::commissionField, QStringLiteral("commission_fies"), QStringLiteral("0.3")},
        {TestPricingController::fixedFeesField, QStringLiteral("fixed_fies"), QStringLiteral("27")},
        {TestPricingController::durationField, QStringLiteral("duration_in_days"), QStringLiteral("3")},
        {TestPricingController::instructionsField, QStringLiteral("instructions"), QStringLiteral("eg...")},
    };
    return looks;
}

} // namespace

TestPricingFormPage::TestPricingFormPage(std::optional<QString> priceListId, const PageEntry *page,
                                         QWidget *parent)
    : FormPage(page, parent)
    , m_controller(
          ControllerRegistry::instance().replace<TestPricingController>(std::move(priceListId), page)) {
    setBackButtonOnExtraSmall(true);
}

// Ends the registration made in the constructor, for whichever derived page is being destroyed.
TestPricingFormPage::~TestPricingFormPage() {
    ControllerRegistry::instance().remove(m_controller.data());
}

// Meant to be called once per page: it fills m_fields, sets m_save and connects the refresh
// signal, and a second call would add to the first. The connected slot is virtual, so a derived
// override runs on each refresh.
QWidget *TestPricingFormPage::buildFields(std::function<void()> onCancel) {
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins({});
    column->setSpacing(0);
    for (const FieldLook &look : fieldLooks()) {
        auto *field =
            addTextField(column, m_controller->validator(), look, !m_fields.isEmpty(), [this] { save(); });
        // Stores the label key, not the field name, because a refresh needs the key to translate
        // the accessible name again.
        m_fields.append({look.labelKey, field});
    }
    column->addWidget(MySpacing::height(FormPageMetrics::buttonsGap));
    m_save = new FormSaveButton(FormSaveButton::Spinner::insideButton, FormPageMetrics::smallSpinner,
                                [this] { save(); });
    column->addWidget(buttonRow(m_save, std::move(onCancel)));
    connect(m_controller, &MyController::refreshed, this, &TestPricingFormPage::refreshFromController);
    return fields;
}

QList<FormPage::Crumb> TestPricingFormPage::crumbsFor(const QString &titleKey) {
    return {
        {QStringLiteral("workspaces"), QString::fromLatin1(Routes::workspaces), false, false},
        {QStringLiteral("manage_workspace"), QString::fromLatin1(Routes::manageWorkspace), false, true},
        {QStringLiteral("price_list_details"), QString::fromLatin1(Routes::priceListDetails), false, true},
        {titleKey, {}, true, false}};
}

// Finds the name's position in fieldLooks() and returns the input at the same index, so
// durationField, fourth in the list, gives m_fields.at(3). The second bound makes it return
// nullptr before buildFields has run, as it does for an unknown name.
MyTextFormField *TestPricingFormPage::field(const QString &name) const {
    for (int index = 0; index < fieldLooks().size() && index < m_fields.size(); ++index) {
        if (fieldLooks().at(index).name == name)
            return m_fields.at(index).second;
    }
    return nullptr;
}

void TestPricingFormPage::save() {
    // No check of a running save here: the controller ignores the press.
    if (!m_controller || !form()->validate())
        return;
    startSave();
}

// The tags are ignored, so each refresh updates everything here whatever caused it.
void TestPricingFormPage::refreshFromController(const QStringList &) {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    retranslate();
    for (const auto &[labelKey, field] : m_fields)
        field->lineEdit()->setAccessibleName(Translator::translate(labelKey));
    m_save->setLabel(Translator::translate(QStringLiteral("save")));
    m_save->setSaving(controller->isSaving());
}
