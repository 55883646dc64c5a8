#pragma once

#include "core/controllers/MyController.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelPtr.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class PlatformUserRepository;

// The platform users list: every platform user, the users shown after a type
// filter or a search, the narrow header's search mode, activation, and the
// ways to the user form. Widget-free; outcomes go to the snack bar service.
//
// Each list page builds its own controller (a second list page opened over
// the form after a creation has one of its own), so the pages never share a
// list or a lifetime.
class PlatformUsersController : public MyController {
    Q_OBJECT
public:
    // Section tags.
    static inline const QString usersTag = QStringLiteral("getAllPlatformsUsers");
    static inline const QString filterTag = QStringLiteral("onSelectedJob");
    static inline const QString mobileSearchTag = QStringLiteral("toggleMobileSearch");
    static inline const QString activationTag = QStringLiteral("changeUserActivation");
    static inline const QString allTypes = QStringLiteral("ALL");

    // The type filter's entries, in menu order.
    static const QStringList &typeFilters();

    explicit PlatformUsersController(std::shared_ptr<PlatformUserRepository> repository = nullptr,
                                     QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    const QList<UserModelPtr> &allUsers() const { return m_allUsers; }
    const QList<UserModelPtr> &shownUsers() const { return m_shownUsers; }
    const QString &selectedType() const { return m_selectedType; }
    bool mobileSearch() const { return m_mobileSearch; }

    // Starts the first fetch.
    void onInit();
    QCoro::Task<void> getAllPlatformsUsers();
    // Keeps the users with any type of this text ("ALL": everyone); the
    // search text is not applied.
    void onSelectedJob(const QString &type);
    // Keeps the users whose name holds the text ignoring case or whose phone
    // number holds it as typed; the type filter goes back to "ALL".
    void onSearch(const QString &text);
    void toggleMobileSearch();
    QCoro::Task<void> changeUserActivation(UserModelPtr user);
    QCoro::Task<void> goToEdit(UserModelPtr user);
    QCoro::Task<void> goToCreateUser();
    // A user created elsewhere (the form's answer, or this page's argument).
    void addUser(UserModelPtr user);

    // The rules, one record at a time.
    static bool hasType(const UserModel &user, const QString &type);
    static bool matchesSearch(const UserModel &user, const QString &text);
    // Whether the signed-in user may switch or edit this user: it has
    // authority over the user's dashboard type. False without a signed-in
    // user or when either has no type.
    static bool mayManage(const UserModel &user);
    // "<name> is Activated successfully", "user is Deactivated successfully".
    static QString activationMessage(const UserModel &user);
    // The user name, or "user" for a user without one.
    static QString nameOrUser(const UserModel &user);

private:
    void setLoading(bool loading);

    std::shared_ptr<PlatformUserRepository> m_repository;
    bool m_loading = false;
    QList<UserModelPtr> m_allUsers;
    QList<UserModelPtr> m_shownUsers;
    QString m_selectedType = allTypes;
    bool m_mobileSearch = false;
};
