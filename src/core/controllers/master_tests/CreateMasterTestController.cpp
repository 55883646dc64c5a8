/*
 * Registers the one-field form and saves it. addNewTest reads the text back under the key that
 * onInit registered, and the saving flag stays up from before the request until its answer,
 * turning away a second call meanwhile.
 */
#include "core/controllers/master_tests/CreateMasterTestController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/services/SnackBarService.h"

#include <QPointer>

CreateMasterTestController::CreateMasterTestController(std::shared_ptr<MasterTestRepository> repository,
                                                       QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository))) {
    onInit();
}

CreateMasterTestController::~CreateMasterTestController() = default;

void CreateMasterTestController::onInit() {
    m_validator.addField<QString>(nameField, std::make_shared<TextController>(), true, nameLabel);
}

QCoro::Task<void> CreateMasterTestController::addNewTest() {
    if (m_isSaving)
        co_return;
    QPointer<CreateMasterTestController> self(this);
    const auto repository = m_repository;
    m_isSaving = true;
    refresh();
    const auto controller = m_validator.getController(nameField);
    // Read before the wait, so the success message names the test that was sent even if the field
    // is edited meanwhile. An unregistered field gives an empty name.
    const QString name = controller ? controller->text() : QString();

    const auto result = co_await repository->createMasterTest(name);
    if (!self)
        co_return;
    if (result.isValue())
        SnackBarService::showSuccess(name + addedSuffix);
    else
        SnackBarService::showError(result.failure().message);
    m_isSaving = false;
    refresh();
}
