#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// One workspace and the branches of it that a platform user is responsible
// for. Only written to JSON, never read. A value: equal when both fields are.
struct PlatformUserResponsibility {
    QString workspaceId;
    // The branch ids; singular in the name and in the JSON key.
    QStringList branchId;

    // {"workspaceId", "branchId"}.
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const PlatformUserResponsibility &) const = default;
};

size_t qHash(const PlatformUserResponsibility &responsibility, size_t seed = 0);

template <> struct std::hash<PlatformUserResponsibility> {
    size_t operator()(const PlatformUserResponsibility &responsibility) const noexcept {
        return qHash(responsibility);
    }
};
