#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// The key of one test's pricing inside one price list. A value: equal when
// both fields are equal.
struct Id {
    QString priceListId;
    // The test's id in the master tests catalogue.
    QString testId;

    // Both keys are required texts.
    static Id fromJson(const nlohmann::json &json);
    // "priceListId", "testId".
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const Id &) const = default;
};

size_t qHash(const Id &id, size_t seed = 0);

template <> struct std::hash<Id> {
    size_t operator()(const Id &id) const noexcept { return qHash(id); }
};
