#pragma once

#include "records/user/UserTypeModel.h"
#include "ui/kit/inputs/MyChipSelector.h"

#include <functional>
#include <optional>

// The user type picker of the platform user form: one chip per type the
// signed-in user may give, single choice by type id. Choosing a type may
// need more steps (responsibilities), so a tap only reports the type and
// the owner shows the type it settled on with setSelectedType.
class UserTypeChips : public MyChipSelector<UserTypeModel> {
public:
    // The translation key of the message shown while no type is chosen.
    static inline const QString emptyMessageKey = QStringLiteral("must_pick_type");

    UserTypeChips(const QList<UserTypeModel> &types, const std::optional<UserTypeModel> &selected,
                  std::function<void(const UserTypeModel &)> onTapped, QWidget *parent = nullptr);

    void setSelectedType(const std::optional<UserTypeModel> &type);
};
