#pragma once

#include "records/workspace/WorkspaceWrapper.h"

#include <QDateTime>

#include <optional>

// Values derived from a WorkspaceWrapper.
namespace WorkspaceWrapperX {

// The date of the workspace's latest submitted order: the later of the
// received and sent dates (the sent one when they are equal), the only one
// present, or none.
std::optional<QDateTime> lastOrderAt(const WorkspaceWrapper &wrapper);

} // namespace WorkspaceWrapperX
