#pragma once

#include "core/controllers/operations/forms/AddUserController.h"
#include "records/workspace/AddUserPageArguments.h"
#include "ui/views/operations/forms/FormPage.h"

#include <QPointer>

class BranchesSelector;
class FormSaveButton;
class MyTextFormField;
class RoleSelector;

// The workspace user form: invites a phone number with a role and branches
// of the workspace, or (given a user) changes that user's role and branches.
// It registers its controller when built, asks for the roles, and hands the
// controller back when destroyed.
class AddUserScreen : public FormPage {
    Q_OBJECT
public:
    AddUserScreen(const AddUserPageArguments &arguments, const PageEntry *page = nullptr,
                  QWidget *parent = nullptr);
    // Reads the workspace and the user from the page's argument map.
    explicit AddUserScreen(const PageEntry &page, QWidget *parent = nullptr);
    ~AddUserScreen() override;

    AddUserController *controller() const { return m_controller; }
    // Null when a user's access is changed.
    MyTextFormField *phoneField() const { return m_phoneField; }
    RoleSelector *roleSelector() const { return m_roleSelector; }
    BranchesSelector *branchesSelector() const { return m_branchesSelector; }
    FormSaveButton *saveControl() const { return m_save; }

    // Checks the form (phone, role, at least one branch); when it passes,
    // starts the save.
    void save();

private:
    void refreshFromController();

    QPointer<AddUserController> m_controller;
    MyTextFormField *m_phoneField = nullptr;
    RoleSelector *m_roleSelector = nullptr;
    BranchesSelector *m_branchesSelector = nullptr;
    FormSaveButton *m_save = nullptr;
};
