#pragma once

#include "records/platform_user/PlatformUserResponsibility.h"
#include "records/workspace/WorkspaceModel.h"

// Values derived from a WorkspaceModel.
namespace WorkspaceModelX {

// The responsibility over this workspace and all of its branches, in branch
// order. Throws FormatException when the workspace or one of its branches
// has no id.
PlatformUserResponsibility toPlatformUserResponsibilityModel(const WorkspaceModel &workspace);

} // namespace WorkspaceModelX
