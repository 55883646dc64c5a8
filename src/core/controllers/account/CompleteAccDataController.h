#pragma once

#include "core/controllers/MyController.h"
#include "core/utils/validators/MyFormValidator.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class SignInRepository;

// The state of the account completion page and of My Account: the entered
// user name, the chosen gender and picture, and the save of all three
// through the sign-in repository.
class CompleteAccDataController : public MyController {
    Q_OBJECT
public:
    static inline const QString userNameField = QStringLiteral("username");
    static inline const QString savedMessage = QStringLiteral("Data updated successfully");

    explicit CompleteAccDataController(QObject *parent = nullptr);
    ~CompleteAccDataController() override;

    MyFormValidator *validator() { return &m_validator; }
    QString userName() const;
    bool saving() const { return m_saving; }
    const std::optional<QString> &pickedGender() const { return m_pickedGender; }
    const std::optional<QString> &pickedImage() const { return m_pickedImage; }
    const std::optional<QString> &imageExtension() const { return m_imageExtension; }
    bool genderChoicesShown() const { return m_genderChoicesShown; }

    // An absent file clears the picked picture.
    void pickImage(const QString &extension, const std::optional<QString> &file);
    void pickGender(const QString &gender);
    void changeGenderShown();
    void changeUserName(const QString &text);
    bool isDataEdited() const;
    void cancelAllChanges();
    // Saves the user name, gender and picked picture; on success updates the
    // signed-in user and opens the dashboard in place of every page.
    QCoro::Task<void> completeUserProfile();

private:
    void showSnackBar(const QString &message, bool error);

    MyFormValidator m_validator;
    std::shared_ptr<SignInRepository> m_repository;
    bool m_saving = false;
    std::optional<QString> m_pickedGender;
    std::optional<QString> m_pickedImage;
    std::optional<QString> m_imageExtension;
    bool m_genderChoicesShown = false;
};
