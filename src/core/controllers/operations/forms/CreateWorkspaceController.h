#pragma once

#include "core/controllers/MyController.h"
#include "core/navigation/PageEntry.h"
#include "core/utils/validators/MyFormValidator.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class SetupWorkspaceRepository;

// The new workspace form: its name field and the save, which uploads the
// picked picture first and closes the page with the created workspace
// (a WorkspaceModelPtr).
class CreateWorkspaceController : public MyController {
    Q_OBJECT
public:
    static inline const QString nameField = QStringLiteral("name");
    static inline const QString addedSuffix = QStringLiteral(" is added successfully");

    // `page` is the form's own entry on the page stack; the repository comes
    // from the service registry when none is given.
    explicit CreateWorkspaceController(const PageEntry *page = nullptr,
                                       std::shared_ptr<SetupWorkspaceRepository> repository = nullptr,
                                       QObject *parent = nullptr);
    ~CreateWorkspaceController() override;

    MyFormValidator *validator() { return &m_validator; }
    bool saving() const { return m_saving; }

    // Creates the workspace with the entered name and, when given, the
    // picture file (uploaded first; nothing is created when that fails).
    // Ignored while a save runs.
    QCoro::Task<void> createWorkspace(std::optional<QString> image, QString extension);

private:
    void setSaving(bool saving);

    MyFormValidator m_validator;
    std::shared_ptr<SetupWorkspaceRepository> m_repository;
    QPointer<const PageEntry> m_page;
    bool m_saving = false;
};
