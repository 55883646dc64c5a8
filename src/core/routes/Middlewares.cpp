/*
 * Answers each guard from session state read at the time of the call, so the result can change
 * between two openings of the same route.
 */
#include "core/routes/Middlewares.h"

#include "config/session/Session.h"
#include "core/routes/Routes.h"
#include "models/user/UserModel.h"
#include "models/user/UserModelX.h"

std::optional<QString> AuthMiddleware::redirect() {
    if (isLoggedIn)
        return std::nullopt;
    return QString::fromLatin1(Routes::login);
}

std::optional<QString> AccountMiddleware::redirect() {
    // With no user there is no profile to complete, so this guard lets the route open.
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
