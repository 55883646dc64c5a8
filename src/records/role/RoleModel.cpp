#include "records/role/RoleModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/ModelHash.h"
#include "records/TextForm.h"

RoleModel RoleModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "RoleModel");
    RoleModel role;
    role.id = fields.optionalText("id");
    role.name = fields.text("name");
    role.active = fields.flagOr("active", false);
    return role;
}

nlohmann::ordered_json RoleModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["name"] = JsonWrite::text(name);
    json["active"] = active;
    return json;
}

QString RoleModel::toString() const {
    return TextForm::record("RoleModel",
                            {{"id", TextForm::text(id)}, {"name", name}, {"active", TextForm::flag(active)}});
}

size_t qHash(const RoleModel &role, size_t seed) {
    return qHashMulti(seed, QLatin1String("RoleModel"), ModelHash::of(role.id), role.name, role.active);
}
