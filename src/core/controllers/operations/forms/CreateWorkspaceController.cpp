/*
 * Sends a workspace name and an optional picture in one repository call and closes the form with
 * the workspace that comes back. m_saving is the gate: it is raised before the wait and turns
 * further calls away until the failure has been shown or the closing has been tried. The name, the
 * repository and the page pointer are held locally, because the controller may be destroyed during
 * the wait.
 */
#include "core/controllers/operations/forms/CreateWorkspaceController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/forms/FormPageClosing.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/services/SnackBarService.h"
#include "records/workspace/WorkspaceModel.h"

namespace {

// The record starts active, unverified and without a picture address; the picked picture travels
// beside it as a separate argument.
WorkspaceModelPtr newWorkspace(const QString &name) {
    auto workspace = std::make_shared<WorkspaceModel>();
    workspace->name = name;
    workspace->imageUrl = QString();
    workspace->active = 1;
    workspace->verified = 0;
    return workspace;
}

} // namespace

CreateWorkspaceController::CreateWorkspaceController(const PageEntry *page,
                                                     std::shared_ptr<SetupWorkspaceRepository> repository,
                                                     QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository(std::move(repository)))
    , m_page(page) {
    m_validator.addField<QString>(nameField, std::make_shared<TextController>(), true,
                                  QStringLiteral("Workspace Name"));
}

CreateWorkspaceController::~CreateWorkspaceController() = default;

QCoro::Task<void> CreateWorkspaceController::createWorkspace(std::optional<QString> image,
                                                             QString extension) {
    Q_UNUSED(extension) // the upload names the file by its own name
    if (m_saving)
        co_return;
    setSaving(true);
    const QString name = m_validator.getController(nameField)->text();
    const WorkspaceModelPtr workspace = newWorkspace(name);

    QPointer<CreateWorkspaceController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->createWorkspace(workspace, image);
    if (!self)
        co_return; // the page and its controller are gone
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        setSaving(false);
        co_return;
    }
    // Hands over the record from the answer, not the one built above, whose picture address is
    // empty.
    closeFormPage(page, QVariant::fromValue(result.value()));
    SnackBarService::showSuccess(name + addedSuffix);
    // Closing may have destroyed the controller. If the page was not closed, this makes the form
    // usable again.
    if (self)
        setSaving(false);
}

void CreateWorkspaceController::setSaving(bool saving) {
    m_saving = saving;
    refresh();
}
