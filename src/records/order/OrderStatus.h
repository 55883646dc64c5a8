#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// The state of an order, written in JSON as its name.
class OrderStatus {
public:
    enum Value { ALL, SUBMITTED, PROCESSING, FINISHED };

    constexpr OrderStatus(Value value = ALL)
        : m_value(value) {}
    constexpr Value value() const { return m_value; }

    // All values in declared order.
    static QList<OrderStatus> values();

    // One of the four names. A missing (null) value or any other value throws
    // InvalidArgumentException naming the supported values.
    static OrderStatus fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    // "ALL", "SUBMITTED", "PROCESSING" or "FINISHED"; what screens show.
    QString name() const;
    // "OrderStatus." followed by the name.
    QString toString() const;

    constexpr bool operator==(const OrderStatus &) const = default;

private:
    Value m_value;
};

inline size_t qHash(OrderStatus status, size_t seed = 0) {
    return qHash(static_cast<int>(status.value()), seed);
}

template <> struct std::hash<OrderStatus> {
    size_t operator()(OrderStatus status) const noexcept { return qHash(status); }
};
