#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

// Invites a user by phone number into a workspace with a role and branches.
// A plain request body: written, never read or compared.
struct CreateUserRequestModel {
    QString phoneNumber;
    // Sent as a header as well as in the body.
    QString workspaceId;
    QString roleId;
    QStringList branchesIds;

    // "phoneNumber", "workspaceId", "roleId", "branchesIds" (with a final s).
    nlohmann::ordered_json toJson() const;
};
