#pragma once

#include "records/Clearable.h"
#include "records/branch/BranchModel.h"
#include "records/role/RoleModel.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

struct WorkspaceModel;
using WorkspaceModelPtr = std::shared_ptr<WorkspaceModel>;

// A laboratory registered on the platform. Controllers change a workspace in
// place (active, verified, name, imageUrl) and every screen holding the same
// object sees it, so workspaces are shared through WorkspaceModelPtr and
// compare by identity; there is no value equality.
struct WorkspaceModel {
    std::optional<QString> id;
    std::optional<QString> createdBy;
    std::optional<QDateTime> createdAt;
    // A workspace read from JSON always has one (possibly empty).
    std::optional<QString> imageUrl;
    QString name;
    // 1 means active; any other value means inactive.
    qint64 active = 1;
    // 1 means verified; any other value means not verified.
    double verified = 0;
    std::optional<bool> hasMainPriceList;
    QList<BranchModelPtr> branches;
    QList<RoleModel> roles;

    // Fields of a copy: imageUrl keeps the old value when left out and is
    // cleared by std::nullopt; name keeps the old value when absent.
    struct Changes {
        Clearable<QString> imageUrl;
        std::optional<QString> name;
    };

    // The image address is read from "image_url", or from "imageUrl" when
    // that is absent or null, or is empty. "name" is required; "active" is
    // any number, truncated (1 when absent); "verified" any number (0 when
    // absent). Every read record gets lists of its own.
    static WorkspaceModelPtr fromJson(const nlohmann::json &json);
    // Keys in field order; the image address under "image_url"; "active" as an
    // integer, "verified" as a real.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    // The copy shares the branch objects and role values of this workspace.
    WorkspaceModelPtr copyWith(const Changes &changes) const;

    bool operator==(const WorkspaceModel &) const = delete;
};
