#include "records/price_list/PriceListModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"

PriceListModel PriceListModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "PriceListModel");
    PriceListModel list;
    list.id = fields.optionalText("id");
    list.name = fields.text("name");
    list.workspaceId = fields.text("workspaceId");
    list.mainPriceList = fields.flagOr("mainPriceList", false);
    list.active = fields.realOr("active", 1);
    list.serviceFeesPercent = fields.realOr("serviceFeesPercent", 1);
    list.minimumFees = fields.realOr("minimumFees", 0);
    list.branches = fields.recordListOr<BranchModel>("branches");
    return list;
}

nlohmann::ordered_json PriceListModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["name"] = JsonWrite::text(name);
    json["workspaceId"] = JsonWrite::text(workspaceId);
    json["mainPriceList"] = mainPriceList;
    json["active"] = active;
    json["serviceFeesPercent"] = serviceFeesPercent;
    json["minimumFees"] = minimumFees;
    json["branchesIds"] = JsonWrite::textList(branchesIds);
    return json;
}

PriceListModel PriceListModel::copyWith(const Changes &changes) const {
    PriceListModel copy;
    copy.id = changes.id ? changes.id : id;
    copy.name = changes.name.value_or(name);
    copy.workspaceId = changes.workspaceId.value_or(workspaceId);
    copy.mainPriceList = changes.mainPriceList.value_or(mainPriceList);
    copy.active = changes.active.value_or(active);
    copy.serviceFeesPercent = changes.serviceFeesPercent.value_or(serviceFeesPercent);
    copy.minimumFees = changes.minimumFees.value_or(minimumFees);
    copy.branches = changes.branches.value_or(branches);
    copy.branchesIds = changes.branchesIds.value_or(branchesIds);
    return copy;
}

PriceListModel PriceListModel::withBranchesIds(const QStringList &ids) const {
    Changes changes;
    changes.branchesIds = ids;
    return copyWith(changes);
}

void PriceListModel::fillBranchesIds() {
    QStringList ids;
    ids.reserve(branches.size());
    for (const BranchModelPtr &branch : branches)
        ids.append(branch && branch->id ? *branch->id : QString());
    branchesIds = ids;
}
