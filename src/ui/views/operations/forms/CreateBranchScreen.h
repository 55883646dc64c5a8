#pragma once

#include "core/controllers/operations/forms/CreateBranchController.h"
#include "records/branch/BranchModel.h"
#include "ui/views/operations/forms/FormPage.h"

#include <QPointer>

class FormSaveButton;
class MyTextFormField;

// The branch form: creates a branch of the workspace named by the address's
// "workspaceId" parameter, or edits the branch given as the page's argument
// (a BranchModelPtr). Any earlier branch controller is left to its own page;
// this page registers a new one and hands it back when destroyed.
class CreateBranchScreen : public FormPage {
    Q_OBJECT
public:
    CreateBranchScreen(BranchModelPtr edited, QString workspaceId, const PageEntry *page = nullptr,
                       QWidget *parent = nullptr);
    // Reads the branch and the workspace id from the page's entry.
    explicit CreateBranchScreen(const PageEntry &page, QWidget *parent = nullptr);
    ~CreateBranchScreen() override;

    CreateBranchController *controller() const { return m_controller; }
    MyTextFormField *field(const QString &name) const;
    FormSaveButton *saveControl() const { return m_save; }

    // Checks the form; when it passes, creates or updates the branch.
    void save();

private:
    void refreshFromController();

    QPointer<CreateBranchController> m_controller;
    QString m_workspaceId;
    QList<QPair<QString, MyTextFormField *>> m_fields;
    FormSaveButton *m_save = nullptr;
};
