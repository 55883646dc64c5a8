#pragma once

#include "core/controllers/platform_users/CreatePlatformUserController.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class MyButton;
class MyForm;
class MyText;
class PhonePickerField;
class QVBoxLayout;
class UserTypeChips;

// The platform user form: in create mode the phone number, then the user
// type chips (the types the signed-in user may give) with the summary of
// the chosen responsibilities, and cancel and save. Opened with a user
// handle it edits that user. It builds a controller of its own when built
// (a form of its own on every visit) and hands it back when destroyed.
class CreatePlatformUserPage : public QWidget {
    Q_OBJECT
public:
    explicit CreatePlatformUserPage(const QVariant &argument = {}, QWidget *parent = nullptr);
    ~CreatePlatformUserPage() override;

    CreatePlatformUserController *controller() const { return m_controller; }
    MyForm *form() const { return m_form; }
    // Absent in edit mode.
    PhonePickerField *phoneField() const { return m_phone; }
    UserTypeChips *typeChips() const { return m_chips; }
    // Absent while there is no summary to show.
    MyText *summary() const { return m_summary; }
    MyButton *saveButton() const { return m_save; }
    MyButton *cancelButton() const { return m_cancel; }

private:
    void onRefreshed(const QStringList &tags);
    void rebuild();
    QWidget *_buildHeader();
    QWidget *_buildFormSection();
    QWidget *_buildTypeSection();
    MyButton *_buildSaveButton();
    void replaceTypeSection();
    void replaceSaveButton();
    void submit();

    QPointer<CreatePlatformUserController> m_controller;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    MyForm *m_form = nullptr;
    QVBoxLayout *m_formColumn = nullptr;
    PhonePickerField *m_phone = nullptr;
    QWidget *m_typeSection = nullptr;
    UserTypeChips *m_chips = nullptr;
    MyText *m_summary = nullptr;
    MyButton *m_save = nullptr;
    MyButton *m_cancel = nullptr;
    QWidget *m_buttonsRow = nullptr;
};
