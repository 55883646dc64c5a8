#include "records/order/OrderStatus.h"

#include "records/JsonRead.h"
#include "records/exceptions/InvalidArgumentException.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace {

QString supportedNames() {
    QStringList names;
    for (const OrderStatus &status : OrderStatus::values())
        names.append(status.name());
    return names.join(QLatin1String(", "));
}

} // namespace

QList<OrderStatus> OrderStatus::values() {
    return {ALL, SUBMITTED, PROCESSING, FINISHED};
}

OrderStatus OrderStatus::fromJson(const nlohmann::json &json) {
    if (json.is_null())
        throw InvalidArgumentException(QStringLiteral("A value must be provided. Supported values: ") +
                                       supportedNames());
    if (json.is_string()) {
        const QString text = JsonRead::toQString(json.get_ref<const std::string &>());
        for (const OrderStatus &status : values()) {
            if (status.name() == text)
                return status;
        }
    }
    const QString received = json.is_string() ? JsonRead::toQString(json.get_ref<const std::string &>())
                                              : QString::fromStdString(json.dump());
    throw InvalidArgumentException(
        QStringLiteral("`%1` is not one of the supported values: %2").arg(received, supportedNames()));
}

nlohmann::ordered_json OrderStatus::toJson() const {
    return name().toStdString();
}

QString OrderStatus::name() const {
    switch (m_value) {
    case ALL:
        return QStringLiteral("ALL");
    case SUBMITTED:
        return QStringLiteral("SUBMITTED");
    case PROCESSING:
        return QStringLiteral("PROCESSING");
    case FINISHED:
        return QStringLiteral("FINISHED");
    }
    return QString();
}

QString OrderStatus::toString() const {
    return QStringLiteral("OrderStatus.") + name();
}
