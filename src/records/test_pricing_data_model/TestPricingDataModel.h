#pragma once

#include "records/test_pricing_data_model/Id.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

// The pricing of one test in one price list. `active` is assignable: the
// price list screen writes a confirmed activation change into the shown row.
struct TestPricingDataModel;
// How a row travels from the price list details page to its edit form,
// which writes the saved values into that same row (see CODING_GUIDELINES.md).
using TestPricingDataModelPtr = std::shared_ptr<TestPricingDataModel>;

struct TestPricingDataModel {
    Id id;
    QString instructions;
    QString name;
    // In days.
    qint64 duration = 1;
    double price = 0;
    // 1 shown to customers, 0 hidden.
    double active = 1;
    // A fraction between 0 and 1.
    double commissionFies = 1;
    double fixedFies = 0;

    // Every field of a copy keeps the old value when its change is absent.
    struct Changes {
        std::optional<Id> id;
        std::optional<QString> instructions;
        std::optional<QString> name;
        std::optional<qint64> duration;
        std::optional<double> price;
        std::optional<double> active;
        std::optional<double> commissionFies;
        std::optional<double> fixedFies;
    };

    // "id" (an object), "instructions" and "name" are required; "duration"
    // drops its fraction.
    static TestPricingDataModel fromJson(const nlohmann::json &json);
    // "instructions", "name", "duration" (integer), "price", "active",
    // "commissionFies", "fixedFies"; never "id".
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    TestPricingDataModel copyWith(const Changes &changes) const;
};
