#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

struct LastOrderModel;
using LastOrderModelPtr = std::shared_ptr<LastOrderModel>;

// When a workspace last submitted a received and a sent order. Shared through
// LastOrderModelPtr and compared by identity; there is no value equality.
struct LastOrderModel {
    std::optional<QDateTime> lastSubmittedReceivedOrder;
    std::optional<QDateTime> lastSubmittedSentOrder;

    // Both keys optional ISO-8601 texts.
    static LastOrderModelPtr fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const LastOrderModel &) const = delete;
};
