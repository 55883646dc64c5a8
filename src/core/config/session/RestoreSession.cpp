/*
 * Fills the session globals from local storage, the flag first and then the user, each read
 * awaited in turn.
 */
#include "core/config/session/RestoreSession.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/session/Session.h"
#include "core/data/sign_in/data_sources/SignInLocalDataSource.h"
#include "records/user/UserModel.h"

QCoro::Task<void> restoreSession(ServiceLocator &locator) {
    ServiceLocator *sl = &locator;
    isLoggedIn = co_await sl->get<TarvexProDatabaseModule>()->checkIfLoggedIn();
    std::optional<UserModel> stored = co_await sl->get<SignInLocalDataSource>()->getUserData();
    // The two reads are independent, so isLoggedIn can be true while myUser is null.
    myUser = stored ? std::make_shared<UserModel>(std::move(*stored)) : nullptr;
}
