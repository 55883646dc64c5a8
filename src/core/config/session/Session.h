#pragma once

#include <memory>

struct UserModel;

// The session globals: whether a session is open, and the signed-in user
// (absent until a sign-in or a stored user). Sign-out keeps myUser.
extern bool isLoggedIn;
extern std::shared_ptr<UserModel> myUser;
