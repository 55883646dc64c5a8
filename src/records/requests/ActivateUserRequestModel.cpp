#include "records/requests/ActivateUserRequestModel.h"

#include "records/JsonWrite.h"
#include "records/TextForm.h"

#include <QHashFunctions>

nlohmann::ordered_json ActivateUserRequestModel::toJson() const {
    nlohmann::ordered_json json;
    json["userId"] = JsonWrite::text(userId);
    json["active"] = JsonWrite::text(active);
    return json;
}

QString ActivateUserRequestModel::toString() const {
    return TextForm::record("ActivateUserRequestModel",
                            {{"userId", userId}, {"workspaceId", workspaceId}, {"active", active}});
}

size_t qHash(const ActivateUserRequestModel &request, size_t seed) {
    return qHashMulti(seed, QLatin1String("ActivateUserRequestModel"), request.userId, request.workspaceId,
                      request.active);
}
