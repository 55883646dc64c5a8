#include "records/user/UserModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

UserModel UserModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "UserModel");
    UserModel user;
    user.id = fields.textOr("id", QString());
    user.userName = fields.optionalText("username");
    user.phoneNumber = fields.textOr("phoneNumber", QString());
    user.enabled = fields.flagOr("enabled", true);
    user.countryCode = fields.textOr("countryCode", QString());
    user.types = fields.recordListOr<UserTypeModel>("types");
    user.deviceToken = fields.textOr("deviceToken", QString());
    user.imageUrl = fields.textOr("imageUrl", QString());
    if (const nlohmann::json *lang = fields.find("lang"))
        user.lang = DeviceLanguageModel::fromJson(*lang);
    user.gender = fields.textOr("gender", QString());
    user.isUserActivePlatformUser = fields.integerOr("isUserActivePlatformUser", 1);
    user.responsibilities = fields.recordListOr<UserResponsibilityModel>("responsibilities");
    return user;
}

nlohmann::ordered_json UserModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["username"] = JsonWrite::text(userName);
    json["phoneNumber"] = JsonWrite::text(phoneNumber);
    json["enabled"] = enabled;
    json["countryCode"] = JsonWrite::text(countryCode);
    json["types"] = JsonWrite::records(types);
    json["deviceToken"] = JsonWrite::text(deviceToken);
    json["imageUrl"] = JsonWrite::text(imageUrl);
    json["lang"] = lang.toJson();
    json["gender"] = JsonWrite::text(gender);
    json["isUserActivePlatformUser"] = isUserActivePlatformUser;
    json["responsibilities"] = JsonWrite::records(responsibilities);
    return json;
}

QString UserModel::toString() const {
    return TextForm::record("UserModel",
                            {{"id", id},
                             {"userName", TextForm::text(userName)},
                             {"phoneNumber", phoneNumber},
                             {"enabled", TextForm::flag(enabled)},
                             {"countryCode", countryCode},
                             {"types", TextForm::list(types)},
                             {"deviceToken", TextForm::text(deviceToken)},
                             {"imageUrl", TextForm::text(imageUrl)},
                             {"lang", lang.toString()},
                             {"gender", TextForm::text(gender)},
                             {"isUserActivePlatformUser", TextForm::integer(isUserActivePlatformUser)},
                             {"responsibilities", TextForm::list(responsibilities)}});
}

UserModel UserModel::copyWith(const Changes &changes) const {
    UserModel copy = *this;
    copy.countryCode = changes.countryCode.value_or(countryCode);
    copy.userName = changes.userName.applyTo(userName);
    copy.gender = changes.gender.applyTo(gender);
    copy.imageUrl = changes.imageUrl.applyTo(imageUrl);
    return copy;
}
