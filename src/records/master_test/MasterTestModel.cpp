#include "records/master_test/MasterTestModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/TextForm.h"

MasterTestModel MasterTestModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "MasterTestModel");
    MasterTestModel test;
    test.id = fields.text("id");
    test.name = fields.text("name");
    test.lowest = fields.real("lowest");
    test.highest = fields.real("highest");
    test.counter = fields.real("counter");
    test.active = fields.real("active");
    return test;
}

nlohmann::ordered_json MasterTestModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["name"] = JsonWrite::text(name);
    json["lowest"] = lowest;
    json["highest"] = highest;
    json["counter"] = counter;
    json["active"] = active;
    return json;
}

QString MasterTestModel::toString() const {
    return TextForm::record("MasterTestModel", {{"id", id},
                                                {"name", name},
                                                {"lowest", TextForm::real(lowest)},
                                                {"highest", TextForm::real(highest)},
                                                {"counter", TextForm::real(counter)},
                                                {"active", TextForm::real(active)}});
}
