#pragma once

#include <QPointer>
#include <QWidget>

#include "core/controllers/account/CompleteAccDataController.h"
class ImageUploaderWidget;
class MyFieldEditor;
class QVBoxLayout;

// My Account: the signed-in user's picture, user name and gender, each
// changed in place, and a save of all changes together. Its texts follow a
// change of language. It registers the
// account controller when built and removes it when destroyed; the frame
// around it is the caller's.
class AccountPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountPage(QWidget *parent = nullptr);
    ~AccountPage() override;

    CompleteAccDataController *controller() const { return m_controller; }
    ImageUploaderWidget *imageUploader() const { return m_imageUploader; }
    MyFieldEditor *userNameEditor() const { return m_userNameEditor; }
    // Present only while there is something to save.
    QWidget *saveSection() const { return m_saveSection; }

private:
    void refreshFromController();
    void retranslate();
    QWidget *_buildHeader();
    QWidget *_buildUserNameRow();
    QWidget *_buildGenderRow();
    QWidget *_buildSaveSection();

    QPointer<CompleteAccDataController> m_controller;
    ImageUploaderWidget *m_imageUploader = nullptr;
    MyFieldEditor *m_userNameEditor = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_userNameRow = nullptr;
    // The language the header and the user name row were built in.
    QString m_language;
    QWidget *m_genderRow = nullptr;
    QWidget *m_saveSection = nullptr;
};
