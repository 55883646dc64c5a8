#pragma once

#include "records/master_test/MasterTestModel.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// One test of an order with its price terms. A value: equal when every field
// is equal, where the master test compares by identity.
struct OfferItemModel {
    QString analysisId;
    double price = 0;
    double commission = 0;
    double fixedFies = 0;
    qint64 duration = 0;
    // nullptr when the item carries no master test.
    MasterTestModelPtr analysis;
    QString instructions;

    // Every key is optional: texts default to "", numbers to 0; "duration"
    // drops its fraction.
    static OfferItemModel fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const OfferItemModel &) const = default;
};

size_t qHash(const OfferItemModel &item, size_t seed = 0);

template <> struct std::hash<OfferItemModel> {
    size_t operator()(const OfferItemModel &item) const noexcept { return qHash(item); }
};
