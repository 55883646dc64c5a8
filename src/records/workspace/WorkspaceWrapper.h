#pragma once

#include "records/workspace/LastOrderModel.h"
#include "records/workspace/WorkspaceModel.h"
#include "records/workspace/WorkspaceOrdersAnalytics.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

// One row of the administrators' workspace list, and the answer of the
// workspace details call. A value: equal when every field is equal, where the
// workspace and the last order compare by identity and the analytics by
// value.
struct WorkspaceWrapper {
    WorkspaceModelPtr workSpace;
    std::optional<WorkspaceOrdersAnalytics> workspaceOrdersAnalytics;
    // nullptr when the workspace has none.
    LastOrderModelPtr lastSubmittedOrder;

    // "workSpace" (capital S) is a required object; the other two are
    // optional objects.
    static WorkspaceWrapper fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const WorkspaceWrapper &) const = default;
};

size_t qHash(const WorkspaceWrapper &wrapper, size_t seed = 0);

template <> struct std::hash<WorkspaceWrapper> {
    size_t operator()(const WorkspaceWrapper &wrapper) const noexcept { return qHash(wrapper); }
};
