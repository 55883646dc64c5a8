#pragma once

#include "core/controllers/operations/forms/CreateWorkspaceController.h"
#include "ui/views/operations/forms/FormPage.h"

#include <QPointer>

#include <optional>

class FormSaveButton;
class MyTextFormField;
class WorkspaceImagePicker;

// The new workspace form: an optional picture and the name. It registers
// its controller when built and hands it back when destroyed; the page
// closes with the created workspace.
class AddWorkSpacePage : public FormPage {
    Q_OBJECT
public:
    explicit AddWorkSpacePage(const PageEntry *page = nullptr, QWidget *parent = nullptr);
    ~AddWorkSpacePage() override;

    CreateWorkspaceController *controller() const { return m_controller; }
    WorkspaceImagePicker *imagePicker() const { return m_imagePicker; }
    MyTextFormField *nameField() const { return m_nameField; }
    FormSaveButton *saveControl() const { return m_save; }
    // The picture that a save uploads, or none.
    const std::optional<QString> &pickedImage() const { return m_image; }

    // Checks the form; when it passes, starts the save.
    void save();

private:
    void refreshFromController();

    QPointer<CreateWorkspaceController> m_controller;
    WorkspaceImagePicker *m_imagePicker = nullptr;
    MyTextFormField *m_nameField = nullptr;
    FormSaveButton *m_save = nullptr;
    std::optional<QString> m_image;
    QString m_extension = QStringLiteral("jpg");
};
