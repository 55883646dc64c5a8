#include "records/branch/BranchModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

BranchModelPtr BranchModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "BranchModel");
    auto branch = std::make_shared<BranchModel>();
    branch->name = fields.text("name");
    branch->address = fields.textOr("address", QString());
    branch->phone = fields.textOr("phone", QString());
    branch->location = fields.textOr("location", QString());
    branch->active = fields.realOr("active", 1);
    branch->id = fields.optionalText("id");
    branch->workSpaceId = fields.optionalText("workSpaceId");
    return branch;
}

nlohmann::ordered_json BranchModel::toJson() const {
    nlohmann::ordered_json json;
    json["name"] = JsonWrite::text(name);
    json["address"] = JsonWrite::text(address);
    json["phone"] = JsonWrite::text(phone);
    json["location"] = JsonWrite::text(location);
    json["active"] = active;
    json["id"] = JsonWrite::text(id);
    json["workSpaceId"] = JsonWrite::text(workSpaceId);
    return json;
}

QString BranchModel::toString() const {
    return TextForm::record("BranchModel", {{"name", name},
                                            {"address", TextForm::text(address)},
                                            {"phone", TextForm::text(phone)},
                                            {"location", TextForm::text(location)},
                                            {"active", TextForm::real(active)},
                                            {"id", TextForm::text(id)},
                                            {"workSpaceId", TextForm::text(workSpaceId)}});
}

BranchModelPtr BranchModel::copyWith(const Changes &changes) const {
    auto copy = std::make_shared<BranchModel>(*this);
    copy->name = changes.name.value_or(name);
    copy->address = changes.address.applyTo(address);
    copy->phone = changes.phone.applyTo(phone);
    copy->location = changes.location.applyTo(location);
    copy->active = changes.active.value_or(active);
    copy->id = changes.id.applyTo(id);
    copy->workSpaceId = changes.workSpaceId.applyTo(workSpaceId);
    return copy;
}
