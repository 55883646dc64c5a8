#pragma once

#include "core/controllers/MyController.h"
#include "core/utils/validators/MyFormValidator.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class MasterTestRepository;

// The create page's form (one required name) and its save. The page stays
// open after a save and the field keeps its text, so several similar tests
// can be added in a row. Refreshes untagged.
class CreateMasterTestController : public MyController {
    Q_OBJECT
public:
    static inline const QString nameField = QStringLiteral("masterTest_name");
    static inline const QString nameLabel = QStringLiteral("Master Test Name");
    static inline const QString addedSuffix = QStringLiteral(" is added successfully");

    // The repository comes from the service registry when none is given.
    explicit CreateMasterTestController(std::shared_ptr<MasterTestRepository> repository = nullptr,
                                        QObject *parent = nullptr);
    ~CreateMasterTestController() override;

    MyFormValidator *validator() { return &m_validator; }
    bool isSaving() const { return m_isSaving; }

    // Registers the name field afresh (empty).
    void onInit();
    // Sends the entered name; the caller has validated the form.
    QCoro::Task<void> addNewTest();

private:
    MyFormValidator m_validator;
    std::shared_ptr<MasterTestRepository> m_repository;
    bool m_isSaving = false;
};
