/*
 * Holds the text inputs of one branch and saves them as a new record or as changes to an existing
 * one. m_edited fills the inputs at the start, but the caller picks the method: addNewBranch()
 * builds a fresh record, while updateBranch() returns at once without m_edited. The inputs are
 * sent as entered, since neither method runs m_validator. Both read them before the wait and
 * continue on local copies, because the page and this controller may be gone when the answer
 * comes.
 */
#include "core/controllers/operations/forms/CreateBranchController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/controllers/operations/forms/FormPageClosing.h"
#include "core/data/workspaces/repositories/SetupWorkspaceRepository.h"
#include "core/services/SnackBarService.h"
#include "core/utils/validators/MyLengthValidator.h"

namespace {

MyFieldValidatorRules<QString> lengthRule(int minimum, int maximum) {
    return {std::make_shared<MyLengthValidator>(minimum, maximum)};
}

std::shared_ptr<TextController> holder(const std::optional<QString> &text) {
    return std::make_shared<TextController>(text.value_or(QString()));
}

} // namespace

CreateBranchController::CreateBranchController(BranchModelPtr edited, const PageEntry *page,
                                               std::shared_ptr<SetupWorkspaceRepository> repository,
                                               QObject *parent)
    : MyController(parent)
    , m_edited(std::move(edited))
    , m_repository(ownRepository(std::move(repository)))
    , m_page(page) {
    // Takes a pointer to a member, so one lambda serves the optional fields phone, address and
    // location. The name is not optional and gets its own expression below. With no edited branch,
    // or with the field unset, the input starts empty.
    const auto start = [this](auto member) {
        return m_edited ? holder((*m_edited).*member) : holder(std::nullopt);
    };
    // phoneLength is passed as both minimum and maximum, which leaves 11 as the one accepted
    // length.
    m_validator.addField<QString>(phoneField, start(&BranchModel::phone), true,
                                  QStringLiteral("User phone number"), lengthRule(phoneLength, phoneLength));
    m_validator.addField<QString>(
        nameField, std::make_shared<TextController>(m_edited ? m_edited->name : QString()), true,
        QStringLiteral("User name number"), lengthRule(nameMinLength, nameMaxLength));
    m_validator.addField<QString>(addressField, start(&BranchModel::address), true);
    m_validator.addField<QString>(locationField, start(&BranchModel::location), true,
                                  QStringLiteral("location url"));
}

CreateBranchController::~CreateBranchController() = default;

QString CreateBranchController::entered(const QString &field) const {
    return m_validator.getController(field)->text();
}

QCoro::Task<void> CreateBranchController::addNewBranch(QString workspaceId) {
    if (m_saving)
        co_return;
    setSaving(true);
    auto branch = std::make_shared<BranchModel>();
    branch->name = entered(nameField);
    branch->address = entered(addressField);
    branch->phone = entered(phoneField);
    branch->location = entered(locationField);
    branch->active = 1;
    // Without a workspace the id is empty, never null: the workspace header
    // still goes out, empty.
    branch->workSpaceId = workspaceId.isNull() ? QStringLiteral("") : workspaceId;
    const QString phone = *branch->phone;

    QPointer<CreateBranchController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->createBranch(branch);
    if (!self)
        co_return; // the page and its controller are gone
    // Lowered before the page closes, since closing may destroy this controller; the success path
    // below touches no member after closeFormPage().
    setSaving(false);
    if (result.isFailure()) {
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    // The answer supplies the id of the new branch. The page gets a copy of what was sent with
    // that id filled in.
    BranchModel::Changes withId;
    withId.id = result.value();
    closeFormPage(page, QVariant::fromValue(branch->copyWith(withId)));
    SnackBarService::showSuccess(phone + addedSuffix);
}

QCoro::Task<void> CreateBranchController::updateBranch(QString workspaceId) {
    if (m_saving || !m_edited)
        co_return;
    setSaving(true);
    BranchModel::Changes changes;
    changes.name = entered(nameField);
    changes.phone = entered(phoneField);
    changes.address = entered(addressField);
    changes.location = entered(locationField);
    // Clearable(std::nullopt) tells copyWith() to drop the workspace id instead of keeping the one
    // the edited branch has. addNewBranch() differs here: it sends an empty id.
    changes.workSpaceId = workspaceId.isEmpty() ? Clearable<QString>(std::nullopt) : Clearable(workspaceId);
    // A local pointer keeps the edited record alive without the controller. The texts go into a
    // separate copy, so a failed request leaves the listed branch as it was.
    const BranchModelPtr edited = m_edited;
    const BranchModelPtr sent = edited->copyWith(changes);

    QPointer<CreateBranchController> self(this);
    const auto repository = m_repository;
    const QPointer<const PageEntry> page = m_page;
    const auto result = co_await repository->updateBranch(sent);
    if (result.isValue()) {
        // The server holds the new texts, so the branch the management page
        // lists takes them at once, even when this page has closed meanwhile.
        edited->name = sent->name;
        // Only the four entered texts are taken over; the workspace id of the listed record is not
        // changed.
        edited->phone = sent->phone;
        edited->address = sent->address;
        edited->location = sent->location;
    }
    if (!self)
        co_return; // the page and its controller are gone
    if (result.isFailure()) {
        setSaving(false);
        SnackBarService::showError(result.failure().message);
        co_return;
    }
    closeFormPage(page, QVariant::fromValue(sent));
    SnackBarService::showSuccess(sent->name + updatedSuffix);
    // On success m_saving stays up until the page has been closed, so the form cannot be sent
    // again in between. Closing may have destroyed the controller, hence the second test of self.
    if (self)
        setSaving(false);
}

void CreateBranchController::setSaving(bool saving) {
    m_saving = saving;
    refresh();
}
