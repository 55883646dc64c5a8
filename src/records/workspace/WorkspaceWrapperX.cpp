#include "records/workspace/WorkspaceWrapperX.h"

namespace WorkspaceWrapperX {

std::optional<QDateTime> lastOrderAt(const WorkspaceWrapper &wrapper) {
    if (!wrapper.lastSubmittedOrder)
        return std::nullopt;
    const std::optional<QDateTime> &received = wrapper.lastSubmittedOrder->lastSubmittedReceivedOrder;
    const std::optional<QDateTime> &sent = wrapper.lastSubmittedOrder->lastSubmittedSentOrder;
    if (received && sent)
        return *received > *sent ? received : sent;
    return sent ? sent : received;
}

} // namespace WorkspaceWrapperX
