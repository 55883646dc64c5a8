/*
 * Turns the text of three form fields into a new price list, sends it through the repository and
 * closes the form's page with the record that comes back. The loading flag spans the whole request
 * and bars a second save. Because the page can close while the request is pending, the save works
 * from local copies and checks that the controller still exists before touching its members.
 */
#include "core/controllers/operations/price_list_forms/CreatePriceListController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/forms/FormPageClosing.h"
#include "core/controllers/operations/price_list_forms/PriceFormNumbers.h"
#include "core/data/price_lists/repositories/PriceListsRepository.h"
#include "core/services/SnackBarService.h"
#include "core/services/Translator.h"

using PriceFormNumbers::Rule;

CreatePriceListController::CreatePriceListController(const PageEntry *page,
                                                     std::shared_ptr<PriceListsRepository> repository,
                                                     QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_page(page) {
    // The fields are registered here, so the validator already holds them when the form first asks
    // for it.
    onInit();
}

CreatePriceListController::~CreatePriceListController() = default;

void CreatePriceListController::onInit() {
    m_validator.addField<QString>(nameField, std::make_shared<TextController>(), true,
                                  Translator::translate(nameField));
    // The fees are typed as a fraction: "0.5" passes, "1.5" is refused.
    m_validator.addField<QString>(serviceFeesField, std::make_shared<TextController>(), true,
                                  Translator::translate(serviceFeesField),
                                  PriceFormNumbers::rulesFor(Rule::Kind::fraction));
    m_validator.addField<QString>(minimumFeesField, std::make_shared<TextController>(), true,
                                  Translator::translate(minimumFeesField),
                                  PriceFormNumbers::rulesFor(Rule::Kind::amount));
}

// The fallback applies only when the field is not registered. A registered blank field gives its
// empty text, so blank service fees are read as 0, not as the fallback 1.
QString CreatePriceListController::entered(const QString &field, const QString &whenAbsent) const {
    const auto controller = m_validator.getController(field);
    return controller ? controller->text() : whenAbsent;
}

QCoro::Task<void> CreatePriceListController::createPriceList(QStringList branchIds, QString workspaceId) {
    if (m_isLoading)
        co_return;
    // Raised before the first suspension, so a call made during the request finds it set and
    // returns.
    setLoading(true);
    PriceListModel list;
    list.name = entered(nameField, QStringLiteral("Unknown"));
    list.workspaceId = workspaceId;
    list.mainPriceList = false;
    list.active = 1;
    list.serviceFeesPercent = PriceFormNumbers::readReal(entered(serviceFeesField, QStringLiteral("1")));
    list.minimumFees = PriceFormNumbers::readReal(entered(minimumFeesField, QStringLiteral("0")));
    list.branchesIds = branchIds;
    const QString name = list.name;

    QPointer<CreatePriceListController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->createPriceList(list);
    if (!self)
        co_return; // the page and its controller are gone
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        // The form stays open with its entered values, so the save can be pressed again.
        setLoading(false);
        co_return;
    }
    SnackBarService::showSuccess(name + addedSuffix);
    // The list travels as the one handle that the workspace's page lists.
    const PriceListModelPtr created = std::make_shared<PriceListModel>(result.value());
    // The answer names its branches; the branches picker extends the ids.
    created->fillBranchesIds();
    // Closing the page may destroy this controller, hence the second check of self before the flag
    // is cleared.
    closeFormPage(page, QVariant::fromValue(created));
    if (self)
        setLoading(false);
}

void CreatePriceListController::setLoading(bool loading) {
    m_isLoading = loading;
    refresh();
}
