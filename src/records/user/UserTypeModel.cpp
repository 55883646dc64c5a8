#include "records/user/UserTypeModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

#include <QHashFunctions>

UserTypeModel UserTypeModel::superAdmin() {
    return {QStringLiteral("02c8670f-fee2-11ee-89fe-00163e2afad7"), QStringLiteral("SUPER_ADMIN")};
}

UserTypeModel UserTypeModel::admin() {
    return {QStringLiteral("02c86bd7-fee2-11ee-89fe-00163e2afad7"), QStringLiteral("ADMIN")};
}

UserTypeModel UserTypeModel::sortingAgent() {
    return {QStringLiteral("568f488f-fee2-11ee-89fe-00163e2afad7"), QStringLiteral("SORTING_AGENT")};
}

UserTypeModel UserTypeModel::delivery() {
    return {QStringLiteral("568f4d25-fee2-11ee-89fe-00163e2afad7"), QStringLiteral("DELIVERY")};
}

bool UserTypeModel::isKnownId(const QString &id) {
    return id == superAdmin().id || id == admin().id || id == sortingAgent().id || id == delivery().id;
}

UserTypeModel UserTypeModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "UserTypeModel");
    return {fields.text("id"), fields.text("type")};
}

nlohmann::ordered_json UserTypeModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["type"] = JsonWrite::text(type);
    return json;
}

QString UserTypeModel::toString() const {
    return TextForm::record("UserTypeModel", {{"id", id}, {"type", type}});
}

int UserTypeModel::authorityRank() const {
    if (type == QLatin1String("SUPER_ADMIN"))
        return 3;
    if (type == QLatin1String("ADMIN"))
        return 2;
    if (type == QLatin1String("SORTING_AGENT"))
        return 1;
    return 0;
}

size_t qHash(const UserTypeModel &userType, size_t seed) {
    return qHashMulti(seed, QLatin1String("UserTypeModel"), userType.id, userType.type);
}
