#pragma once

#include "records/platform_user/PlatformUserResponsibility.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// The body of the platform user create and update calls. A value: equal when
// the phone numbers, the user types and the responsibilities (element by
// element, in order) are equal.
struct CreatePlatformUserRequestModel {
    QString phoneNumber;
    // The `type` text of a user type, e.g. "ADMIN".
    QString userType;
    QList<PlatformUserResponsibility> responsibilities;

    // "phoneNumber", "userType", "responsibilities".
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const CreatePlatformUserRequestModel &) const = default;
};

size_t qHash(const CreatePlatformUserRequestModel &request, size_t seed = 0);

template <> struct std::hash<CreatePlatformUserRequestModel> {
    size_t operator()(const CreatePlatformUserRequestModel &request) const noexcept { return qHash(request); }
};
