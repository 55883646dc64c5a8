#pragma once

#include <memory>

struct UserModel;

// How a user travels from a list to its form, which changes it in place
// (see CODING_GUIDELINES.md); myUser is one too.
using UserModelPtr = std::shared_ptr<UserModel>;
