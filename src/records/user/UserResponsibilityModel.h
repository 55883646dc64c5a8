#pragma once

#include "records/role/RoleModel.h"
#include "records/workspace/WorkspaceModel.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A user's role in one workspace, and whether the user is active there
// (active 1). Compared by identity only.
struct UserResponsibilityModel {
    WorkspaceModelPtr workspace;
    RoleModel role;
    double active = 0;

    // "workspace" and "role" are required objects, "active" a required number.
    static UserResponsibilityModel fromJson(const nlohmann::json &json);
    // {"workspace", "role", "active"}, active as a real.
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const UserResponsibilityModel &) const = delete;
};
