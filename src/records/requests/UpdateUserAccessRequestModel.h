#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

// Changes the role and branches of a user inside one workspace. A value:
// equal when every field is equal.
struct UpdateUserAccessRequestModel {
    std::optional<QString> userId;
    QString workspaceId;
    QString roleId;
    QStringList branchesId;

    // "userId", "workspaceId", "roleId", "branchesId" (no final s).
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const UpdateUserAccessRequestModel &) const = default;
};

size_t qHash(const UpdateUserAccessRequestModel &request, size_t seed = 0);

template <> struct std::hash<UpdateUserAccessRequestModel> {
    size_t operator()(const UpdateUserAccessRequestModel &request) const noexcept { return qHash(request); }
};
