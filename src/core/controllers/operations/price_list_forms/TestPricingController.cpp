/*
 * Backs the form that prices a catalogue test in a list and the form that edits such a price. Both
 * read the same five fields and share one saving flag, so only one save runs at a time. Adding
 * builds a new record and closes the page with the server's copy, while editing sends a changed
 * copy and, once accepted, writes the values into the shared row. Either request can outlast the
 * form, so each save checks that the controller still exists before using its members.
 */
#include "core/controllers/operations/price_list_forms/TestPricingController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/forms/FormPageClosing.h"
#include "core/controllers/operations/price_list_forms/PriceFormNumbers.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/services/SnackBarService.h"
#include "records/TextForm.h"

using PriceFormNumbers::Rule;

TestPricingController::TestPricingController(std::optional<QString> priceListId, const PageEntry *page,
                                             std::shared_ptr<PriceListsRepository> repository,
                                             QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_page(page)
    , m_priceListId(std::move(priceListId)) {
    onInit();
}

TestPricingController::~TestPricingController() = default;

void TestPricingController::onInit() {
    // Every number field is required and gets the rules of its kind, so a blank one is not
    // accepted as 0.
    const auto number = [this](const QString &name, Rule::Kind kind) {
        m_validator.addField<QString>(name, std::make_shared<TextController>(), true, std::nullopt,
                                      PriceFormNumbers::rulesFor(kind));
    };
    number(priceField, Rule::Kind::amount);
    number(commissionField, Rule::Kind::fraction);
    number(fixedFeesField, Rule::Kind::amount);
    number(durationField, Rule::Kind::days);
    // Instructions are the one optional field and carry no rules.
    m_validator.addField<QString>(instructionsField, std::make_shared<TextController>(), false);
}

void TestPricingController::fillFrom(const TestPricingDataModel &row) {
    // Needs the fields that onInit registers; a name without a controller is skipped.
    const auto put = [this](const QString &name, const QString &text) {
        if (const auto controller = m_validator.getController(name))
            controller->setText(text);
    };
    put(priceField, TextForm::real(row.price));
    put(commissionField, TextForm::real(row.commissionFies));
    put(fixedFeesField, TextForm::real(row.fixedFies));
    // Written as an integer because the days rule refuses a decimal point: "3.0" would not
    // validate.
    put(durationField, TextForm::integer(row.duration));
    put(instructionsField, row.instructions);
}

QString TestPricingController::entered(const QString &field) const {
    const auto controller = m_validator.getController(field);
    return controller ? controller->text() : QString();
}

void TestPricingController::pickMasterTest(std::optional<MasterTestModel> test) {
    m_pickedTest = std::move(test);
    refresh();
}

void TestPricingController::onSearchingTests(const QString &text) {
    // Only whether there is a text is kept here, not the text itself.
    m_isSearching = !text.isEmpty();
    refresh({listTag});
}

QCoro::Task<void> TestPricingController::addNewTestPricingInPriceList() {
    // Without a picked test there is no test id or name to send, so nothing happens, not even a
    // refresh.
    if (m_isSaving || !m_pickedTest)
        co_return;
    setSaving(true);
    TestPricingDataModel pricing;
    // The record is identified by the list's id together with the test's id. An absent list id is
    // sent as an empty string.
    pricing.id = Id{m_priceListId.value_or(QString()), m_pickedTest->id};
    pricing.instructions = entered(instructionsField);
    pricing.name = m_pickedTest->name;
    pricing.duration = PriceFormNumbers::readDays(entered(durationField));
    pricing.price = PriceFormNumbers::readReal(entered(priceField));
    pricing.active = 1;
    pricing.commissionFies = PriceFormNumbers::readReal(entered(commissionField));
    pricing.fixedFies = PriceFormNumbers::readReal(entered(fixedFeesField));

    // Everything needed after the wait is held locally, since the controller may be destroyed
    // before the answer arrives.
    QPointer<TestPricingController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->addNewTestPricingInPriceList(pricing);
    if (!self)
        co_return; // the page and its controller are gone
    // Cleared before the page closes, because closing may destroy this controller. On failure it
    // also frees the button for another try.
    setSaving(false);
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // The details page lists rows as handles: the created one is handed
    // over as the handle it will hold.
    const TestPricingDataModelPtr created = std::make_shared<TestPricingDataModel>(result.value());
    closeFormPage(page, QVariant::fromValue(created));
    // The message is a static member, so showing it is fine even if closing the page destroyed the
    // controller.
    SnackBarService::showSuccess(savedMessage);
}

QCoro::Task<void> TestPricingController::updateTestPricingData(TestPricingDataModelPtr row) {
    // A null row is ignored as well, since its values are the base of the record to send.
    if (m_isSaving || !row)
        co_return;
    setSaving(true);
    TestPricingDataModel::Changes changes;
    changes.instructions = entered(instructionsField);
    changes.duration = PriceFormNumbers::readDays(entered(durationField));
    changes.price = PriceFormNumbers::readReal(entered(priceField));
    changes.commissionFies = PriceFormNumbers::readReal(entered(commissionField));
    changes.fixedFies = PriceFormNumbers::readReal(entered(fixedFeesField));
    // The changes go into a copy, so a refused or failed save leaves the displayed row as it was.
    const TestPricingDataModel sent = row->copyWith(changes);

    QPointer<TestPricingController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->updateTestPricingData(sent);
    // The row handle is a by-value parameter kept by the coroutine, so the row outlives the form.
    // This has to come before the check of self, or closing the form early would leave the details
    // page with old values.
    if (result.isValue()) {
        // The server holds the new values, so the row the details page
        // shows takes them, even when this form has closed meanwhile.
        row->instructions = sent.instructions;
        row->fixedFies = sent.fixedFies;
        row->commissionFies = sent.commissionFies;
        row->price = sent.price;
        row->duration = sent.duration;
    }
    if (!self)
        co_return; // the page and its controller are gone
    setSaving(false);
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // No result is passed, unlike on adding: the caller's row already holds the new values.
    closeFormPage(page);
    SnackBarService::showSuccess(savedMessage);
}

void TestPricingController::setSaving(bool saving) {
    m_isSaving = saving;
    // Refreshes only the save button's tag, so the search area is not rebuilt by a save.
    refresh({savingTag});
}
