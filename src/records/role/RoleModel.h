#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

// A job role that the users of a workspace can hold. A value: equal when
// every field is equal.
struct RoleModel {
    std::optional<QString> id;
    QString name;
    bool active = false;

    // "name" is required; "active" absent or null is false.
    static RoleModel fromJson(const nlohmann::json &json);
    // "id", "name", "active".
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const RoleModel &) const = default;
};

size_t qHash(const RoleModel &role, size_t seed = 0);

template <> struct std::hash<RoleModel> {
    size_t operator()(const RoleModel &role) const noexcept { return qHash(role); }
};
