#include "records/workspace/WorkspaceOrdersAnalytics.h"

#include "records/JsonRead.h"

#include <QHashFunctions>
#include <QLatin1String>

#include <utility>

namespace {

using Counter = qint64 WorkspaceOrdersAnalytics::*;

// Each counter with its JSON key, in the writer's order.
constexpr std::pair<const char *, Counter> kCounters[] = {
    {"receivedOrders", &WorkspaceOrdersAnalytics::receivedOrders},
    {"sentOrders", &WorkspaceOrdersAnalytics::sentOrders},
    {"receivedSubmittedOrders", &WorkspaceOrdersAnalytics::receivedSubmittedOrders},
    {"sentSubmittedOrders", &WorkspaceOrdersAnalytics::sentSubmittedOrders},
    {"receivedPickupOrders", &WorkspaceOrdersAnalytics::receivedPickupOrders},
    {"sentPickupOrders", &WorkspaceOrdersAnalytics::sentPickupOrders},
    {"receivedProcessingOrders", &WorkspaceOrdersAnalytics::receivedProcessingOrders},
    {"sentProcessingOrders", &WorkspaceOrdersAnalytics::sentProcessingOrders},
    {"receivedCanceledOrders", &WorkspaceOrdersAnalytics::receivedCanceledOrders},
    {"sentCanceledOrders", &WorkspaceOrdersAnalytics::sentCanceledOrders},
    {"receivedFinishedOrders", &WorkspaceOrdersAnalytics::receivedFinishedOrders},
    {"sentFinishedOrders", &WorkspaceOrdersAnalytics::sentFinishedOrders},
    {"receivedPendingOrders", &WorkspaceOrdersAnalytics::receivedPendingOrders},
    {"sentPendingOrders", &WorkspaceOrdersAnalytics::sentPendingOrders},
};

} // namespace

WorkspaceOrdersAnalytics WorkspaceOrdersAnalytics::fromJson(const nlohmann::json &json) {
    const JsonRead::Fields fields(json, "WorkspaceOrdersAnalytics");
    WorkspaceOrdersAnalytics analytics;
    for (const auto &[key, counter] : kCounters)
        analytics.*counter = fields.integer(key);
    return analytics;
}

nlohmann::ordered_json WorkspaceOrdersAnalytics::toJson() const {
    nlohmann::ordered_json json;
    for (const auto &[key, counter] : kCounters)
        json[key] = this->*counter;
    return json;
}

size_t qHash(const WorkspaceOrdersAnalytics &analytics, size_t seed) {
    seed = qHash(QLatin1String("WorkspaceOrdersAnalytics"), seed);
    for (const auto &[key, counter] : kCounters)
        seed = qHashMulti(seed, analytics.*counter);
    return seed;
}
