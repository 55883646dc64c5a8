#include "records/workspace/WorkspaceModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

WorkspaceModelPtr WorkspaceModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "WorkspaceModel");
    auto workspace = std::make_shared<WorkspaceModel>();
    workspace->id = fields.optionalText("id");
    workspace->createdBy = fields.optionalText("createdBy");
    workspace->createdAt = fields.optionalDateTime("createdAt");
    std::optional<QString> image = fields.optionalText("image_url");
    if (!image)
        image = fields.optionalText("imageUrl");
    workspace->imageUrl = image.value_or(QString());
    workspace->name = fields.text("name");
    workspace->active = fields.integerOr("active", 1);
    workspace->verified = fields.realOr("verified", 0);
    workspace->hasMainPriceList = fields.optionalFlag("hasMainPriceList");
    workspace->branches = fields.recordListOr<BranchModel>("branches");
    workspace->roles = fields.recordListOr<RoleModel>("roles");
    return workspace;
}

nlohmann::ordered_json WorkspaceModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["createdBy"] = JsonWrite::text(createdBy);
    json["createdAt"] = JsonWrite::dateTime(createdAt);
    json["image_url"] = JsonWrite::text(imageUrl);
    json["name"] = JsonWrite::text(name);
    json["active"] = active;
    json["verified"] = verified;
    json["hasMainPriceList"] = JsonWrite::flag(hasMainPriceList);
    json["branches"] = JsonWrite::records(branches);
    json["roles"] = JsonWrite::records(roles);
    return json;
}

QString WorkspaceModel::toString() const {
    return TextForm::record("WorkspaceModel", {{"id", TextForm::text(id)},
                                               {"createdBy", TextForm::text(createdBy)},
                                               {"createdAt", TextForm::dateTime(createdAt)},
                                               {"imageUrl", TextForm::text(imageUrl)},
                                               {"name", name},
                                               {"active", TextForm::integer(active)},
                                               {"verified", TextForm::real(verified)},
                                               {"hasMainPriceList", TextForm::flag(hasMainPriceList)},
                                               {"branches", TextForm::list(branches)},
                                               {"roles", TextForm::list(roles)}});
}

WorkspaceModelPtr WorkspaceModel::copyWith(const Changes &changes) const {
    auto copy = std::make_shared<WorkspaceModel>(*this);
    copy->imageUrl = changes.imageUrl.applyTo(imageUrl);
    copy->name = changes.name.value_or(name);
    return copy;
}
