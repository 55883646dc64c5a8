#include "records/requests/UpdateUserAccessRequestModel.h"

#include "records/JsonWrite.h"
#include "records/ModelHash.h"
#include "records/TextForm.h"

nlohmann::ordered_json UpdateUserAccessRequestModel::toJson() const {
    nlohmann::ordered_json json;
    json["userId"] = JsonWrite::text(userId);
    json["workspaceId"] = JsonWrite::text(workspaceId);
    json["roleId"] = JsonWrite::text(roleId);
    json["branchesId"] = JsonWrite::textList(branchesId);
    return json;
}

QString UpdateUserAccessRequestModel::toString() const {
    return TextForm::record("UpdateUserAccessRequestModel", {{"userId", TextForm::text(userId)},
                                                             {"workspaceId", workspaceId},
                                                             {"roleId", roleId},
                                                             {"branchesId", TextForm::list(branchesId)}});
}

size_t qHash(const UpdateUserAccessRequestModel &request, size_t seed) {
    return qHashMulti(seed, QLatin1String("UpdateUserAccessRequestModel"), ModelHash::of(request.userId),
                      request.workspaceId, request.roleId, request.branchesId);
}
