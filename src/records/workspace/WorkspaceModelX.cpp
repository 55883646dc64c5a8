#include "records/workspace/WorkspaceModelX.h"

#include "records/exceptions/FormatException.h"

namespace WorkspaceModelX {

PlatformUserResponsibility toPlatformUserResponsibilityModel(const WorkspaceModel &workspace) {
    if (!workspace.id)
        throw FormatException(
            QStringLiteral("The workspace \"%1\" has no id, so it cannot be a responsibility")
                .arg(workspace.name));
    PlatformUserResponsibility responsibility;
    responsibility.workspaceId = *workspace.id;
    responsibility.branchId.reserve(workspace.branches.size());
    for (const BranchModelPtr &branch : workspace.branches) {
        if (!branch || !branch->id)
            throw FormatException(
                QStringLiteral("A branch of the workspace \"%1\" has no id, so it cannot be a "
                               "responsibility")
                    .arg(workspace.name));
        responsibility.branchId.append(*branch->id);
    }
    return responsibility;
}

} // namespace WorkspaceModelX
