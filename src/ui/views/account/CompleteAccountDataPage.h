#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

#include "core/controllers/account/CompleteAccDataController.h"
class ImageUploaderWidget;
class MyButton;
class MyCircleLoader;
class MyForm;
class MyText;
class MyTextFormField;
class QRadioButton;

// The account completion form (the authentication frame goes around it):
// a picture when the user has none, the user name and the gender. It
// registers the account controller when built and removes it when destroyed.
// Its texts follow a change of language.
class CompleteAccountDataPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString pickImageMessage = QStringLiteral("Please pick image");
    static inline const QString genderMessage = QStringLiteral("Please enter your gender");

    explicit CompleteAccountDataPage(QWidget *parent = nullptr);
    ~CompleteAccountDataPage() override;

    CompleteAccDataController *controller() const { return m_controller; }
    ImageUploaderWidget *imageUploader() const { return m_imageUploader; }
    MyTextFormField *userNameField() const { return m_userNameField; }
    QRadioButton *genderOption(bool male) const { return male ? m_male : m_female; }
    MyText *pictureMessage() const { return m_pictureMessage; }
    MyText *genderMessageLabel() const { return m_genderMessage; }
    MyButton *saveButton() const { return m_saveButton; }
    MyCircleLoader *saveProgress() const { return m_saveProgress; }

    // Checks every field; when all pass, starts the save.
    void save();

private:
    void refreshFromController();
    // Shows the translation of key now and after every refresh.
    MyText *translated(MyText *text, const QString &key);
    QWidget *_buildPicture();
    QWidget *_buildGender();
    QWidget *_buildSaveButton();

    QPointer<CompleteAccDataController> m_controller;
    MyForm *m_form = nullptr;
    ImageUploaderWidget *m_imageUploader = nullptr;
    MyText *m_pictureMessage = nullptr;
    MyTextFormField *m_userNameField = nullptr;
    QRadioButton *m_male = nullptr;
    QRadioButton *m_female = nullptr;
    MyText *m_genderMessage = nullptr;
    MyButton *m_saveButton = nullptr;
    MyCircleLoader *m_saveProgress = nullptr;
    std::vector<std::pair<QPointer<MyText>, QString>> m_texts;
};
