#pragma once

#include "records/Clearable.h"
#include "records/user/DeviceLanguageModel.h"
#include "records/user/UserResponsibilityModel.h"
#include "records/user/UserTypeModel.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// A user of the platform: the signed-in administrator, a workspace user or a
// platform user. Fields may be changed in place; there is no value equality.
// The defaults are those of a user read from {}.
struct UserModel {
    QString id;
    // JSON key "username".
    std::optional<QString> userName;
    QString phoneNumber;
    bool enabled = true;
    QString countryCode;
    QList<UserTypeModel> types;
    std::optional<QString> deviceToken = QString();
    std::optional<QString> imageUrl = QString();
    DeviceLanguageModel lang;
    // "M" for male; anything else counts as female.
    std::optional<QString> gender = QString();
    qint64 isUserActivePlatformUser = 1;
    // Not kept in the box store.
    QList<UserResponsibilityModel> responsibilities;

    // Fields of a copy: countryCode keeps the old value when absent; the
    // others keep it when left out and are cleared by std::nullopt.
    struct Changes {
        std::optional<QString> countryCode;
        Clearable<QString> userName;
        Clearable<QString> gender;
        Clearable<QString> imageUrl;
    };

    // Every key is optional (absent or null takes the default above), but a
    // present value must be of its kind; "lang" must be "EN" or "AR".
    static UserModel fromJson(const nlohmann::json &json);
    // All twelve keys in field order, absent values as null.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    UserModel copyWith(const Changes &changes) const;

    bool operator==(const UserModel &) const = delete;
};
