#pragma once

#include "records/Clearable.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

struct BranchModel;
using BranchModelPtr = std::shared_ptr<BranchModel>;

// A physical site of a workspace. Controllers change a branch in place after
// a successful server call and every screen holding the same object sees the
// change, so branches are shared through BranchModelPtr and compare by
// identity (pointer equality); there is no value equality.
struct BranchModel {
    QString name;
    // A branch read from JSON always has an address, a phone and a location
    // (possibly empty).
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> location;
    // 1 means active.
    double active = 1;
    std::optional<QString> id;
    std::optional<QString> workSpaceId;

    // Fields of a copy: name and active keep the old value when absent;
    // the others keep it when left out and are cleared by std::nullopt.
    struct Changes {
        std::optional<QString> name;
        Clearable<QString> address;
        Clearable<QString> phone;
        Clearable<QString> location;
        std::optional<double> active;
        Clearable<QString> id;
        Clearable<QString> workSpaceId;
    };

    // "name" is required; address, phone and location absent or null read as
    // empty texts; "active" is any number (1 when absent or null).
    static BranchModelPtr fromJson(const nlohmann::json &json);
    // All seven keys in field order; "active" as a real, absent texts as null.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    BranchModelPtr copyWith(const Changes &changes) const;

    bool operator==(const BranchModel &) const = delete;
};
