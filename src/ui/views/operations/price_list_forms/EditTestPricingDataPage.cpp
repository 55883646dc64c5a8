/*
 * Edits an existing test price with the shared form. The page holds the row's pointer, loads its
 * values into the controller before building the inputs, and hands the same pointer back on
 * saving. No list id is given to the base class.
 */
#include "ui/views/operations/price_list_forms/EditTestPricingDataPage.h"

#include "core/async/Detached.h"
#include "ui/kit/inputs/MyForm.h"

namespace {
const QString titleKey = QStringLiteral("edit_test_pricing");
} // namespace

EditTestPricingDataPage::EditTestPricingDataPage(const PageEntry &page, QWidget *parent)
    : EditTestPricingDataPage(page.argument().value<TestPricingDataModelPtr>(), &page, parent) {}

EditTestPricingDataPage::EditTestPricingDataPage(TestPricingDataModelPtr row, const PageEntry *page,
                                                 QWidget *parent)
    : TestPricingFormPage(std::nullopt, page, parent)
    , m_row(std::move(row)) {
    setObjectName(QStringLiteral("EditTestPricingDataPage"));
    if (m_row)
        m_controller->fillFrom(*m_row);
    auto *form = new MyForm(m_controller->validator());
    QWidget *fields = buildFields();
    build(form, fields, titleKey, crumbsFor(titleKey));
    refreshFromController({});
}

// Reached through save(), after the controller check and validation.
void EditTestPricingDataPage::startSave() {
    startDetached(m_controller->updateTestPricingData(m_row), QStringLiteral("Saving a test price"));
}
