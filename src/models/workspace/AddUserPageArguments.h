#pragma once

#include "models/user/UserModel.h"
#include "models/workspace/WorkspaceModel.h"

#include <QMetaType>

// What the manage workspace page hands to the add-user page: the workspace
// the user is invited to, and the user whose access is changed (none when a
// user is invited). The field names are the keys of the page's argument.
struct AddUserPageArguments {
    WorkspaceModelPtr workspace;
    UserModelPtr userModel;
};

Q_DECLARE_METATYPE(AddUserPageArguments)
