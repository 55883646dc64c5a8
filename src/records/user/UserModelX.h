#pragma once

#include "records/user/UserModel.h"

#include <QString>

#include <optional>

// Values derived from a UserModel.
namespace UserModelX {

// "Male" when gender is "M", otherwise "Female".
QString genderName(const UserModel &user);

// The first type whose id is one of the four known ones; when none is known,
// the first type; none for a user without types (a record the server sent
// without them must not stop a list from showing).
std::optional<UserTypeModel> dashboardType(const UserModel &user);

// Removes the current dashboard type from the user's types (in place) and
// appends the given one. A user without types just gets the given type.
void setDashboardType(UserModel &user, const UserTypeModel &type);

// Whether the rank of the user's dashboard type is strictly greater than the
// rank of `userType`. False when the user has no dashboard type, when there
// is no user (nobody signed in) or no type to compare with.
bool hasAuthorityOn(const UserModel &user, const std::optional<UserTypeModel> &userType);
bool hasAuthorityOn(const UserModel *user, const std::optional<UserTypeModel> &userType);

// The first responsibility whose workspace has this id; nullptr when none.
// The result points into user.responsibilities.
const UserResponsibilityModel *currentResponsibility(const UserModel &user,
                                                     const std::optional<QString> &workspaceId);
UserResponsibilityModel *currentResponsibility(UserModel &user, const std::optional<QString> &workspaceId);

// True when the user name is absent or empty, or when the gender or the image
// address is absent or empty.
bool accountNotCompleted(const UserModel &user);

} // namespace UserModelX
