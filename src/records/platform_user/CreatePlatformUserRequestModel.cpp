#include "records/platform_user/CreatePlatformUserRequestModel.h"

#include "records/JsonWrite.h"
#include "records/ModelHash.h"
#include "records/TextForm.h"

nlohmann::ordered_json CreatePlatformUserRequestModel::toJson() const {
    nlohmann::ordered_json json;
    json["phoneNumber"] = JsonWrite::text(phoneNumber);
    json["userType"] = JsonWrite::text(userType);
    json["responsibilities"] = JsonWrite::records(responsibilities);
    return json;
}

QString CreatePlatformUserRequestModel::toString() const {
    return TextForm::record("CreatePlatformUserRequestModel",
                            {{"phoneNumber", phoneNumber},
                             {"userType", userType},
                             {"responsibilities", TextForm::list(responsibilities)}});
}

size_t qHash(const CreatePlatformUserRequestModel &request, size_t seed) {
    return qHashMulti(seed, QLatin1String("CreatePlatformUserRequestModel"), request.phoneNumber,
                      request.userType, ModelHash::list(request.responsibilities));
}
