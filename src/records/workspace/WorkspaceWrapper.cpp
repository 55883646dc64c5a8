#include "records/workspace/WorkspaceWrapper.h"

#include "records/JsonRead.h"
#include "records/JsonWrite.h"
#include "records/ModelHash.h"
#include "records/TextForm.h"

WorkspaceWrapper WorkspaceWrapper::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "WorkspaceWrapper");
    WorkspaceWrapper wrapper;
    wrapper.workSpace = fields.record<WorkspaceModel>("workSpace");
    wrapper.workspaceOrdersAnalytics =
        fields.optionalRecord<WorkspaceOrdersAnalytics>("workspaceOrdersAnalytics");
    wrapper.lastSubmittedOrder = fields.optionalRecord<LastOrderModel>("lastSubmittedOrder");
    return wrapper;
}

nlohmann::ordered_json WorkspaceWrapper::toJson() const {
    nlohmann::ordered_json json;
    json["workSpace"] = JsonWrite::record(workSpace);
    json["workspaceOrdersAnalytics"] = JsonWrite::record(workspaceOrdersAnalytics);
    json["lastSubmittedOrder"] = JsonWrite::record(lastSubmittedOrder);
    return json;
}

QString WorkspaceWrapper::toString() const {
    // The analytics record has no text form of its own: it prints as its name.
    const QString analytics =
        workspaceOrdersAnalytics ? QStringLiteral("WorkspaceOrdersAnalytics") : QStringLiteral("null");
    return TextForm::record("WorkspaceWrapper", {{"workSpace", TextForm::of(workSpace)},
                                                 {"workspaceOrdersAnalytics", analytics},
                                                 {"lastSubmittedOrder", TextForm::of(lastSubmittedOrder)}});
}

size_t qHash(const WorkspaceWrapper &wrapper, size_t seed) {
    return qHashMulti(seed, QLatin1String("WorkspaceWrapper"), ModelHash::identity(wrapper.workSpace),
                      ModelHash::of(wrapper.workspaceOrdersAnalytics),
                      ModelHash::identity(wrapper.lastSubmittedOrder));
}
