/*
 * Maps an order's stage to its stored name and back, to the console's coarser status, and to the
 * analytics field that counts it. The switches have no default, so a new stage needs a case in
 * each and an entry in the list that the name lookup walks.
 */
#include "store/OrderStage.h"

std::string OrderStage::name(Stage stage) {
    switch (stage) {
    case Stage::submitted:
        return "SUBMITTED";
    case Stage::pending:
        return "PENDING";
    case Stage::pickup:
        return "PICKUP";
    case Stage::processing:
        return "PROCESSING";
    case Stage::canceled:
        return "CANCELED";
    case Stage::finished:
        return "FINISHED";
    }
    return {};
}

std::optional<OrderStage::Stage> OrderStage::fromName(const std::string &text) {
    // Searching through name() keeps both directions in step. The match is exact, so "pending" in
    // small letters finds nothing.
    for (Stage stage : all) {
        if (name(stage) == text)
            return stage;
    }
    return std::nullopt;
}

OrderStatus OrderStage::status(Stage stage) {
    switch (stage) {
    case Stage::submitted:
    case Stage::pending:
        return OrderStatus::SUBMITTED;
    case Stage::pickup:
    case Stage::processing:
        return OrderStatus::PROCESSING;
    case Stage::canceled:
    case Stage::finished:
        return OrderStatus::FINISHED;
    }
    return OrderStatus::ALL;
}

// The result refers into the caller's record, so adding to it changes the record itself.
qint64 &OrderStage::counter(WorkspaceOrdersAnalytics &f, Stage stage, bool sent) {
    switch (stage) {
    case Stage::submitted:
        return sent ? f.sentSubmittedOrders : f.receivedSubmittedOrders;
    case Stage::pending:
        return sent ? f.sentPendingOrders : f.receivedPendingOrders;
    case Stage::pickup:
        return sent ? f.sentPickupOrders : f.receivedPickupOrders;
    case Stage::processing:
        return sent ? f.sentProcessingOrders : f.receivedProcessingOrders;
    case Stage::canceled:
        return sent ? f.sentCanceledOrders : f.receivedCanceledOrders;
    // Finished shares the return after the switch, because a reference must be returned on every
    // path.
    case Stage::finished:
        break;
    }
    return sent ? f.sentFinishedOrders : f.receivedFinishedOrders;
}
