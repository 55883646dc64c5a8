/*
 * Keeps an editable copy of the signed-in user's name and gender, plus a newly picked picture,
 * apart from myUser until a save succeeds. Each edit changes the local state and then refreshes
 * the untagged sections. The save sends a changed copy of the user through the repository and
 * writes the answer back into myUser, while cancelling reloads the local state from it.
 */
#include "core/controllers/account/CompleteAccDataController.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/session/Session.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "core/utils/validators/TextController.h"
#include "records/user/UserModel.h"

#include <QPointer>

CompleteAccDataController::CompleteAccDataController(QObject *parent)
    : MyController(parent)
    , m_repository(ownRepository<SignInRepository>()) {
    // These are the same fallbacks that isDataEdited() compares with, so a form nobody touched
    // counts as unedited even without a user or a stored name.
    const QString startName = myUser && myUser->userName ? *myUser->userName : QString();
    m_validator.addField<QString>(userNameField, std::make_shared<TextController>(startName), true,
                                  userNameField);
    if (myUser)
        m_pickedGender = myUser->gender;
}

CompleteAccDataController::~CompleteAccDataController() = default;

QString CompleteAccDataController::userName() const {
    return m_validator.getController(userNameField)->text();
}

void CompleteAccDataController::pickImage(const QString &extension, const std::optional<QString> &file) {
    m_pickedImage = file;
    // The extension is kept only together with a file, so clearing the picture clears both.
    m_imageExtension = file ? std::optional<QString>(extension) : std::nullopt;
    refresh();
}

void CompleteAccDataController::pickGender(const QString &gender) {
    m_pickedGender = gender;
    refresh();
}

void CompleteAccDataController::changeGenderShown() {
    m_genderChoicesShown = !m_genderChoicesShown;
    refresh();
}

void CompleteAccDataController::changeUserName(const QString &text) {
    m_validator.getController(userNameField)->setText(text);
    refresh();
}

bool CompleteAccDataController::isDataEdited() const {
    const std::optional<QString> storedGender = myUser ? myUser->gender : std::nullopt;
    const QString storedName = myUser && myUser->userName ? *myUser->userName : QString();
    return m_pickedImage.has_value() || m_pickedGender != storedGender || userName() != storedName;
}

void CompleteAccDataController::cancelAllChanges() {
    m_pickedImage.reset();
    m_imageExtension.reset();
    m_pickedGender = myUser ? myUser->gender : std::nullopt;
    m_validator.getController(userNameField)
        ->setText(myUser && myUser->userName ? *myUser->userName : QString());
    m_genderChoicesShown = false;
    refresh();
}

QCoro::Task<void> CompleteAccDataController::completeUserProfile() {
    if (!myUser)
        co_return;
    // The page may close during the save, so the coroutine needs a pointer that turns null with
    // the controller.
    const QPointer<CompleteAccDataController> self(this);
    m_saving = true;
    refresh();

    UserModel::Changes changes;
    changes.userName = userName();
    // Only the first character of the gender is sent: "male" goes out as "m". Without a picked
    // gender the change carries an explicit nullopt.
    changes.gender =
        m_pickedGender ? Clearable<QString>(m_pickedGender->left(1)) : Clearable<QString>(std::nullopt);
    const UserModel user = myUser->copyWith(changes);
    // Picture, user and repository are held in the coroutine frame, so later edits do not alter
    // this save, and the repository outlives the controller if that goes first.
    const std::optional<QString> image = m_pickedImage;
    const auto repository = m_repository;
    const Result<UserModel> result = co_await repository->completeUserProfile(image, user);
    if (!self)
        co_return;

    m_saving = false;
    if (result.isFailure()) {
        refresh();
        showSnackBar(result.failure().message, true);
        co_return;
    }
    const UserModel &updated = result.value();
    // The user is updated in place, so whoever shares this pointer sees the new values; fields
    // other than these three stay as they were.
    myUser->userName = updated.userName;
    myUser->gender = updated.gender;
    myUser->imageUrl = updated.imageUrl;
    refresh();
    showSnackBar(savedMessage, false);
    // Replacing every page can dispose of this controller, so this comes last and no member is
    // touched after it.
    if (auto *navigator = NavigationService::navigatorKey())
        navigator->replaceAll(QString::fromLatin1(Routes::dashboard));
}

void CompleteAccDataController::showSnackBar(const QString &message, bool error) {
    if (error)
        SnackBarService::showError(message);
    else
        SnackBarService::showSuccess(message);
}
