#pragma once

#include "records/user/UserModel.h"
#include "records/user/UserModelPtr.h"
#include "records/workspace/WorkspaceModel.h"

#include <QVariant>

// What the manage workspace page hands to the add-user page: the workspace
// the user is invited to, and the user whose access is changed (none when a
// user is invited). It travels as the page's argument map, whose keys are
// the field names; the route shows its fallback page when "workspace" is
// missing.
struct AddUserPageArguments {
    WorkspaceModelPtr workspace;
    UserModelPtr userModel;

    // {"workspace": handle, "userModel": handle}; an absent handle leaves its key out.
    QVariant toArgument() const;
    // An entry that is missing or of another kind reads as none.
    static AddUserPageArguments fromArgument(const QVariant &argument);
};
