#include "records/order/TarvexOrderModel.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/ModelHash.h"
#include "records/TextForm.h"

TarvexOrderModel TarvexOrderModel::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "TarvexOrderModel");
    TarvexOrderModel order;
    order.id = fields.text("id");
    order.barcode = fields.text("barcode");
    const nlohmann::json *status = fields.find("orderStatus");
    order.orderStatus = OrderStatus::fromJson(status ? *status : nlohmann::json());
    order.patientId = fields.text("patientId");
    order.doctorId = fields.text("doctorId");
    order.receivedWorkSpace = fields.record<WorkspaceModel>("receivedWorkSpace");
    order.senderBranch = fields.record<BranchModel>("senderBranch");
    order.total = fields.real("total");
    order.totalCommission = fields.real("totalCommission");
    order.totalFies = fields.real("totalFies");
    order.cost = fields.real("cost");
    order.createdAt = fields.dateTime("createdAt");
    order.orderNotes = fields.textOr("orderNotes", QString());
    order.tarvexAgentId = fields.textOr("tarvexAgentId", QString());
    order.sortingMemberId = fields.textOr("sortingMemberId", QString());
    order.orderItems = fields.recordListOr<OfferItemModel>("orderItems");
    order.resultPaths = fields.textListOr("resultPaths");
    order.doctorName = fields.textOr("doctorName", QString());
    order.doctorPhone = fields.textOr("doctorPhone", QString());
    order.patientPhone = fields.textOr("patientPhone", QString());
    order.patientName = fields.textOr("patientName", QString());
    order.patientGender = fields.textOr("patientGender", QStringLiteral("M"));
    order.patientAge = fields.realOr("patientAge", 0);
    order.createdBy = fields.textOr("createdBy", QString());
    return order;
}

nlohmann::ordered_json TarvexOrderModel::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = JsonWrite::text(id);
    json["barcode"] = JsonWrite::text(barcode);
    json["orderStatus"] = orderStatus.toJson();
    json["patientId"] = JsonWrite::text(patientId);
    json["doctorId"] = JsonWrite::text(doctorId);
    json["receivedWorkSpace"] = JsonWrite::record(receivedWorkSpace);
    json["senderBranch"] = JsonWrite::record(senderBranch);
    json["total"] = total;
    json["totalCommission"] = totalCommission;
    json["totalFies"] = totalFies;
    json["cost"] = cost;
    json["createdAt"] = JsonWrite::dateTime(createdAt);
    json["orderNotes"] = JsonWrite::text(orderNotes);
    json["tarvexAgentId"] = JsonWrite::text(tarvexAgentId);
    json["sortingMemberId"] = JsonWrite::text(sortingMemberId);
    json["orderItems"] = JsonWrite::records(orderItems);
    json["resultPaths"] = JsonWrite::textList(resultPaths);
    json["doctorName"] = JsonWrite::text(doctorName);
    json["doctorPhone"] = JsonWrite::text(doctorPhone);
    json["patientPhone"] = JsonWrite::text(patientPhone);
    json["patientName"] = JsonWrite::text(patientName);
    json["patientGender"] = JsonWrite::text(patientGender);
    json["patientAge"] = patientAge;
    json["createdBy"] = JsonWrite::text(createdBy);
    return json;
}

QString TarvexOrderModel::toString() const {
    return TextForm::record("TarvexOrderModel", {{"id", id},
                                                 {"barcode", barcode},
                                                 {"orderStatus", orderStatus.toString()},
                                                 {"patientId", patientId},
                                                 {"doctorId", doctorId},
                                                 {"receivedWorkSpace", TextForm::of(receivedWorkSpace)},
                                                 {"senderBranch", TextForm::of(senderBranch)},
                                                 {"total", TextForm::real(total)},
                                                 {"totalCommission", TextForm::real(totalCommission)},
                                                 {"totalFies", TextForm::real(totalFies)},
                                                 {"cost", TextForm::real(cost)},
                                                 {"createdAt", TextForm::dateTime(createdAt)},
                                                 {"orderNotes", orderNotes},
                                                 {"tarvexAgentId", tarvexAgentId},
                                                 {"sortingMemberId", sortingMemberId},
                                                 {"orderItems", TextForm::list(orderItems)},
                                                 {"resultPaths", TextForm::list(resultPaths)},
                                                 {"doctorName", doctorName},
                                                 {"doctorPhone", doctorPhone},
                                                 {"patientPhone", patientPhone},
                                                 {"patientName", patientName},
                                                 {"patientGender", patientGender},
                                                 {"patientAge", TextForm::real(patientAge)},
                                                 {"createdBy", createdBy}});
}

size_t qHash(const TarvexOrderModel &order, size_t seed) {
    seed = qHashMulti(seed, QLatin1String("TarvexOrderModel"), order.id, order.barcode, order.orderStatus,
                      order.patientId, order.doctorId, ModelHash::identity(order.receivedWorkSpace),
                      ModelHash::identity(order.senderBranch), order.total, order.totalCommission,
                      order.totalFies);
    seed = qHashMulti(seed, order.cost, order.createdAt, order.orderNotes, order.tarvexAgentId,
                      order.sortingMemberId, ModelHash::list(order.orderItems), order.resultPaths,
                      order.doctorName, order.doctorPhone, order.patientPhone);
    return qHashMulti(seed, order.patientName, order.patientGender, order.patientAge, order.createdBy);
}
