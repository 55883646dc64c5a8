#include "records/test_pricing_data_model/Id.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

#include <QHashFunctions>

Id Id::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "Id");
    return {fields.sharedText("priceListId"), fields.text("testId")};
}

nlohmann::ordered_json Id::toJson() const {
    nlohmann::ordered_json json;
    json["priceListId"] = JsonWrite::text(priceListId);
    json["testId"] = JsonWrite::text(testId);
    return json;
}

QString Id::toString() const {
    return TextForm::record("Id", {{"priceListId", priceListId}, {"testId", testId}});
}

size_t qHash(const Id &id, size_t seed) {
    return qHashMulti(seed, QLatin1String("Id"), id.priceListId, id.testId);
}
