#pragma once

#include "records/role/RoleModel.h"
#include "ui/kit/inputs/MyChipSelector.h"

#include <functional>
#include <optional>

// The role chooser of a workspace user: one chip per role, single choice by
// value; a tap selects its role and passes it on.
class RoleSelector : public MyChipSelector<RoleModel> {
public:
    static inline const QString emptyMessage = QStringLiteral("Must pick role");

    RoleSelector(const QList<RoleModel> &roles, const std::optional<RoleModel> &initial,
                 std::function<void(const RoleModel &)> onChanged, QWidget *parent = nullptr);

    std::optional<RoleModel> selectedRole() const;
};
