#include "records/workspace/LastOrderModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

LastOrderModelPtr LastOrderModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "LastOrderModel");
    auto lastOrder = std::make_shared<LastOrderModel>();
    lastOrder->lastSubmittedReceivedOrder = fields.optionalDateTime("lastSubmittedReceivedOrder");
    lastOrder->lastSubmittedSentOrder = fields.optionalDateTime("lastSubmittedSentOrder");
    return lastOrder;
}

nlohmann::ordered_json LastOrderModel::toJson() const {
    nlohmann::ordered_json json;
    json["lastSubmittedReceivedOrder"] = JsonWrite::dateTime(lastSubmittedReceivedOrder);
    json["lastSubmittedSentOrder"] = JsonWrite::dateTime(lastSubmittedSentOrder);
    return json;
}

QString LastOrderModel::toString() const {
    return TextForm::record("LastOrderModel",
                            {{"lastSubmittedReceivedOrder", TextForm::dateTime(lastSubmittedReceivedOrder)},
                             {"lastSubmittedSentOrder", TextForm::dateTime(lastSubmittedSentOrder)}});
}
