#pragma once

#include "core/controllers/master_tests/CreateMasterTestController.h"

#include <QPointer>
#include <QWidget>

class MyButton;
class MyForm;
class MyTextFormField;
class QHBoxLayout;
class QVBoxLayout;

// Adds a test to the catalogue: one name field under a "general" strip,
// cancel (back one page) and save. Saving keeps the page open with the name
// still in the field. It registers its CreateMasterTestController when built
// and removes it when destroyed; the frame around it is the caller's.
class CreateMasterTestPage : public QWidget {
    Q_OBJECT
public:
    explicit CreateMasterTestPage(QWidget *parent = nullptr);
    ~CreateMasterTestPage() override;

    CreateMasterTestController *controller() const { return m_controller; }
    MyTextFormField *nameField() const { return m_nameField; }
    // Absent while saving (a progress mark stands in its place).
    MyButton *saveButton() const { return m_save; }
    MyButton *cancelButton() const { return m_cancel; }

    // Validates the form and, when the name is valid, saves it.
    void save();

private:
    void rebuild();
    void rebuildActions();
    QWidget *_buildHeader();
    QWidget *_buildForm();

    QPointer<CreateMasterTestController> m_controller;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
    MyForm *m_form = nullptr;
    MyTextFormField *m_nameField = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QWidget *m_saveSlot = nullptr;
    MyButton *m_save = nullptr;
    MyButton *m_cancel = nullptr;
    QString m_language;
};
