#pragma once

#include "records/order/OrderStatus.h"
#include "records/workspace/WorkspaceOrdersAnalytics.h"

#include <optional>
#include <string>

// Where an order stands. The platform counts six stages; the order record
// shows the coarser status the console knows (pending orders as submitted,
// orders at pickup as processing, canceled ones as finished).
class OrderStage {
public:
    enum class Stage { submitted, pending, pickup, processing, canceled, finished };
    static constexpr Stage all[] = {Stage::submitted,  Stage::pending,  Stage::pickup,
                                    Stage::processing, Stage::canceled, Stage::finished};

    static std::string name(Stage stage);
    static std::optional<Stage> fromName(const std::string &name);
    static OrderStatus status(Stage stage);
    // The counter of the analytics record that counts this stage.
    static qint64 &counter(WorkspaceOrdersAnalytics &figures, Stage stage, bool sent);
};
