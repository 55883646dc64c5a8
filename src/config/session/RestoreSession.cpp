/*
 * Fills the two session globals from local storage, one after the other, so both are current only
 * when the task has finished.
 */
#include "config/session/RestoreSession.h"

#include "config/di/ServiceLocator.h"
#include "config/http_modules/TarvexProDatabaseModule.h"
#include "config/session/Session.h"
#include "data/sign_in/data_sources/SignInLocalDataSource.h"
#include "models/user/UserModel.h"

QCoro::Task<void> restoreSession(ServiceLocator &locator) {
    // The locator must outlive the task.
    ServiceLocator *sl = &locator;
    isLoggedIn = co_await sl->get<TarvexProDatabaseModule>()->checkIfLoggedIn();
    std::optional<UserModel> stored = co_await sl->get<SignInLocalDataSource>()->getUserData();
    myUser = stored ? std::make_shared<UserModel>(std::move(*stored)) : nullptr;
}
