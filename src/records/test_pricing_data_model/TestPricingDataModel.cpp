#include "records/test_pricing_data_model/TestPricingDataModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

TestPricingDataModel TestPricingDataModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "TestPricingDataModel");
    TestPricingDataModel pricing;
    pricing.id = fields.record<Id>("id");
    pricing.instructions = fields.sharedText("instructions");
    pricing.name = fields.text("name");
    pricing.duration = fields.integerOr("duration", 1);
    pricing.price = fields.realOr("price", 0);
    pricing.active = fields.realOr("active", 1);
    pricing.commissionFies = fields.realOr("commissionFies", 1);
    pricing.fixedFies = fields.realOr("fixedFies", 0);
    return pricing;
}

nlohmann::ordered_json TestPricingDataModel::toJson() const {
    nlohmann::ordered_json json;
    json["instructions"] = JsonWrite::text(instructions);
    json["name"] = JsonWrite::text(name);
    json["duration"] = duration;
    json["price"] = price;
    json["active"] = active;
    json["commissionFies"] = commissionFies;
    json["fixedFies"] = fixedFies;
    return json;
}

QString TestPricingDataModel::toString() const {
    return TextForm::record("TestPricingDataModel", {{"id", id.toString()},
                                                     {"instructions", instructions},
                                                     {"name", name},
                                                     {"duration", TextForm::integer(duration)},
                                                     {"price", TextForm::real(price)},
                                                     {"active", TextForm::real(active)},
                                                     {"commissionFies", TextForm::real(commissionFies)},
                                                     {"fixedFies", TextForm::real(fixedFies)}});
}

TestPricingDataModel TestPricingDataModel::copyWith(const Changes &changes) const {
    TestPricingDataModel copy;
    copy.id = changes.id.value_or(id);
    copy.instructions = changes.instructions.value_or(instructions);
    copy.name = changes.name.value_or(name);
    copy.duration = changes.duration.value_or(duration);
    copy.price = changes.price.value_or(price);
    copy.active = changes.active.value_or(active);
    copy.commissionFies = changes.commissionFies.value_or(commissionFies);
    copy.fixedFies = changes.fixedFies.value_or(fixedFies);
    return copy;
}
