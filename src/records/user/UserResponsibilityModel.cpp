#include "records/user/UserResponsibilityModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

UserResponsibilityModel UserResponsibilityModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "UserResponsibilityModel");
    UserResponsibilityModel responsibility;
    responsibility.workspace = fields.record<WorkspaceModel>("workspace");
    responsibility.role = fields.record<RoleModel>("role");
    responsibility.active = fields.real("active");
    return responsibility;
}

nlohmann::ordered_json UserResponsibilityModel::toJson() const {
    nlohmann::ordered_json json;
    json["workspace"] = JsonWrite::record(workspace);
    json["role"] = JsonWrite::record(role);
    json["active"] = active;
    return json;
}

QString UserResponsibilityModel::toString() const {
    return TextForm::record("UserResponsibilityModel", {{"workspace", TextForm::of(workspace)},
                                                        {"role", role.toString()},
                                                        {"active", TextForm::real(active)}});
}
