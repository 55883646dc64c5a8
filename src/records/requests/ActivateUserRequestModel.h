#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// Switches a user on or off inside one workspace. A value: equal when every
// field is equal.
struct ActivateUserRequestModel {
    QString userId;
    // Sent as a header, never in the body.
    QString workspaceId;
    // "1" activates the user in the workspace, "0" deactivates.
    QString active;

    // Only "userId" and "active".
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const ActivateUserRequestModel &) const = default;
};

size_t qHash(const ActivateUserRequestModel &request, size_t seed = 0);

template <> struct std::hash<ActivateUserRequestModel> {
    size_t operator()(const ActivateUserRequestModel &request) const noexcept { return qHash(request); }
};
