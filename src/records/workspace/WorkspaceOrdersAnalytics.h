#pragma once

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// Fourteen order counters of one workspace. A value: equal when every
// counter is equal. The total number of orders of a workspace is
// receivedOrders + sentOrders.
struct WorkspaceOrdersAnalytics {
    qint64 receivedOrders = 0;
    qint64 sentOrders = 0;
    qint64 receivedSubmittedOrders = 0;
    qint64 sentSubmittedOrders = 0;
    qint64 receivedPickupOrders = 0;
    qint64 sentPickupOrders = 0;
    qint64 receivedProcessingOrders = 0;
    qint64 sentProcessingOrders = 0;
    qint64 receivedCanceledOrders = 0;
    qint64 sentCanceledOrders = 0;
    qint64 receivedFinishedOrders = 0;
    qint64 sentFinishedOrders = 0;
    qint64 receivedPendingOrders = 0;
    qint64 sentPendingOrders = 0;

    // Every counter is required, under its own name, as any number whose
    // fraction is dropped.
    static WorkspaceOrdersAnalytics fromJson(const nlohmann::json &json);
    // The counters as integers, in field order.
    nlohmann::ordered_json toJson() const;

    qint64 totalOrders() const { return receivedOrders + sentOrders; }

    bool operator==(const WorkspaceOrdersAnalytics &) const = default;
};

size_t qHash(const WorkspaceOrdersAnalytics &analytics, size_t seed = 0);

template <> struct std::hash<WorkspaceOrdersAnalytics> {
    size_t operator()(const WorkspaceOrdersAnalytics &analytics) const noexcept { return qHash(analytics); }
};
