/*
 * Each guard reads the shared session state when asked and answers with a path to open instead, or
 * nothing; redirectOf picks the guard by its enum value.
 */
#include "core/navigation/Middlewares.h"

#include "core/config/session/Session.h"
#include "core/navigation/Routes.h"
#include "records/user/UserModel.h"
#include "records/user/UserModelX.h"

std::optional<QString> AuthMiddleware::redirect() {
    if (isLoggedIn)
        return std::nullopt;
    return QString::fromLatin1(Routes::login);
}

std::optional<QString> AccountMiddleware::redirect() {
    // With no user loaded this guard lets the route open; turning visitors away is left to the
    // auth guard.
    if (myUser && UserModelX::accountNotCompleted(*myUser))
        return QString::fromLatin1(Routes::completeAccountData);
    return std::nullopt;
}

std::optional<QString> redirectOf(RouteGuard guard) {
    switch (guard) {
    case RouteGuard::auth:
        return AuthMiddleware::redirect();
    case RouteGuard::account:
        return AccountMiddleware::redirect();
    }
    return std::nullopt;
}
