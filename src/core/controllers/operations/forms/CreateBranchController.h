#pragma once

#include "core/controllers/MyController.h"
#include "core/navigation/PageEntry.h"
#include "core/utils/validators/MyFormValidator.h"
#include "records/branch/BranchModel.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class SetupWorkspaceRepository;

// The branch form, for a new branch or for editing one: four required
// fields and the save, which closes the page with the created or edited
// branch (a BranchModelPtr).
class CreateBranchController : public MyController {
    Q_OBJECT
public:
    static inline const QString phoneField = QStringLiteral("phone");
    static inline const QString nameField = QStringLiteral("name");
    static inline const QString addressField = QStringLiteral("address");
    static inline const QString locationField = QStringLiteral("location");
    static constexpr int phoneLength = 11;
    static constexpr int nameMinLength = 3;
    static constexpr int nameMaxLength = 15;
    static inline const QString addedSuffix = QStringLiteral(" is added successfully");
    static inline const QString updatedSuffix = QStringLiteral(" has been updated successfully");

    // `edited` is the branch to edit (none: a new branch); `page` the form's
    // own entry on the page stack. The inputs start with the edited
    // branch's texts.
    explicit CreateBranchController(BranchModelPtr edited, const PageEntry *page = nullptr,
                                    std::shared_ptr<SetupWorkspaceRepository> repository = nullptr,
                                    QObject *parent = nullptr);
    ~CreateBranchController() override;

    MyFormValidator *validator() { return &m_validator; }
    const BranchModelPtr &editedBranch() const { return m_edited; }
    bool saving() const { return m_saving; }

    // Sends a new branch of the workspace (the id may be empty). Ignored
    // while a save runs.
    QCoro::Task<void> addNewBranch(QString workspaceId);
    // Sends the edited branch with the entered texts and the workspace id
    // (left out when empty); on success the edited branch itself takes the
    // texts. Ignored while a save runs or when no branch is edited.
    QCoro::Task<void> updateBranch(QString workspaceId);

private:
    QString entered(const QString &field) const;
    void setSaving(bool saving);

    MyFormValidator m_validator;
    BranchModelPtr m_edited;
    std::shared_ptr<SetupWorkspaceRepository> m_repository;
    QPointer<const PageEntry> m_page;
    bool m_saving = false;
};
