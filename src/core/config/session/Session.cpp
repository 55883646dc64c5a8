/*
 * Defines the session globals, which start signed out and without a user.
 */
#include "core/config/session/Session.h"

bool isLoggedIn = false;
std::shared_ptr<UserModel> myUser;
