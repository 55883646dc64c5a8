/*
 * Reads and writes the pair of ids that keys a test's price, with a text and a hash over both.
 */
#include "models/test_pricing_data_model/Id.h"

#include "models/JsonRead.h"
#include "models/JsonWrite.h"
#include "models/TextForm.h"

#include <QHashFunctions>

Id Id::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "Id");
    // Filled by position: both members are QString, so swapping the arguments or the fields would
    // still compile and exchange the ids.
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
