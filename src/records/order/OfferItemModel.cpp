#include "records/order/OfferItemModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/ModelHash.h"
#include "records/TextForm.h"

OfferItemModel OfferItemModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "OfferItemModel");
    OfferItemModel item;
    item.analysisId = fields.textOr("analysisId", QString());
    item.price = fields.realOr("price", 0);
    item.commission = fields.realOr("commission", 0);
    item.fixedFies = fields.realOr("fixedFies", 0);
    item.duration = fields.integerOr("duration", 0);
    if (std::optional<MasterTestModel> analysis = fields.optionalRecord<MasterTestModel>("analysis"))
        item.analysis = std::make_shared<MasterTestModel>(std::move(*analysis));
    item.instructions = fields.textOr("instructions", QString());
    return item;
}

nlohmann::ordered_json OfferItemModel::toJson() const {
    nlohmann::ordered_json json;
    json["analysisId"] = JsonWrite::text(analysisId);
    json["price"] = price;
    json["commission"] = commission;
    json["fixedFies"] = fixedFies;
    json["duration"] = duration;
    json["analysis"] = JsonWrite::record(analysis);
    json["instructions"] = JsonWrite::text(instructions);
    return json;
}

QString OfferItemModel::toString() const {
    return TextForm::record("OfferItemModel", {{"analysisId", analysisId},
                                               {"price", TextForm::real(price)},
                                               {"commission", TextForm::real(commission)},
                                               {"fixedFies", TextForm::real(fixedFies)},
                                               {"duration", TextForm::integer(duration)},
                                               {"analysis", TextForm::of(analysis)},
                                               {"instructions", instructions}});
}

size_t qHash(const OfferItemModel &item, size_t seed) {
    return qHashMulti(seed, QLatin1String("OfferItemModel"), item.analysisId, item.price, item.commission,
                      item.fixedFies, item.duration, ModelHash::identity(item.analysis), item.instructions);
}
