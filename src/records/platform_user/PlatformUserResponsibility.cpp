#include "records/platform_user/PlatformUserResponsibility.h"

#include "records/JsonWrite.h"
#include "records/TextForm.h"

#include <QHashFunctions>

nlohmann::ordered_json PlatformUserResponsibility::toJson() const {
    nlohmann::ordered_json json;
    json["workspaceId"] = JsonWrite::text(workspaceId);
    json["branchId"] = JsonWrite::textList(branchId);
    return json;
}

QString PlatformUserResponsibility::toString() const {
    return TextForm::record("PlatformUserResponsibility",
                            {{"workspaceId", workspaceId}, {"branchId", TextForm::list(branchId)}});
}

size_t qHash(const PlatformUserResponsibility &responsibility, size_t seed) {
    return qHashMulti(seed, QLatin1String("PlatformUserResponsibility"), responsibility.workspaceId,
                      responsibility.branchId);
}
