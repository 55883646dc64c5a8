#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// A kind of platform user. A value: equal when id and type are equal.
struct UserTypeModel {
    QString id;
    QString type;

    // The four kinds the platform knows, by rank.
    static UserTypeModel superAdmin();
    static UserTypeModel admin();
    static UserTypeModel sortingAgent();
    static UserTypeModel delivery();
    static bool isKnownId(const QString &id);

    // Both "id" and "type" are required texts.
    static UserTypeModel fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // By the type text: SUPER_ADMIN 3, ADMIN 2, SORTING_AGENT 1, any other 0.
    int authorityRank() const;

    bool operator==(const UserTypeModel &) const = default;
};

size_t qHash(const UserTypeModel &userType, size_t seed = 0);

template <> struct std::hash<UserTypeModel> {
    size_t operator()(const UserTypeModel &userType) const noexcept { return qHash(userType); }
};
