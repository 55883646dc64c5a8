#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>

// One test of the platform's catalogue. `active` is changed in place by the
// list screen; there is no value equality.
struct MasterTestModel {
    QString id;
    QString name;
    double lowest = 0;
    double highest = 0;
    double counter = 0;
    // 1 active, 0 inactive.
    double active = 0;

    // Every key is required: "id" and "name" texts, the four others any
    // number, kept as reals.
    static MasterTestModel fromJson(const nlohmann::json &json);
    // "id", "name", "lowest", "highest", "counter", "active"; numbers as reals.
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const MasterTestModel &) const = delete;
};

using MasterTestModelPtr = std::shared_ptr<MasterTestModel>;
