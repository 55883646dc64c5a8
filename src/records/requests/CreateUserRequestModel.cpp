#include "records/requests/CreateUserRequestModel.h"

#include "records/JsonWrite.h"

nlohmann::ordered_json CreateUserRequestModel::toJson() const {
    nlohmann::ordered_json json;
    json["phoneNumber"] = JsonWrite::text(phoneNumber);
    json["workspaceId"] = JsonWrite::text(workspaceId);
    json["roleId"] = JsonWrite::text(roleId);
    json["branchesIds"] = JsonWrite::textList(branchesIds);
    return json;
}
