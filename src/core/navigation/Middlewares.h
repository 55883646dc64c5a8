#pragma once

#include <QString>

#include <optional>

// Guards run before their route opens: each gives the path to open instead,
// or nothing to let the route open.
enum class RouteGuard { auth, account };

// Sends every guarded page to the login page while no session is open.
class AuthMiddleware {
public:
    static std::optional<QString> redirect();
};

// Sends the signed-in user whose profile is incomplete to the profile form.
class AccountMiddleware {
public:
    static std::optional<QString> redirect();
};

std::optional<QString> redirectOf(RouteGuard guard);
