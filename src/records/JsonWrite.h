#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// Writing records as JSON bodies. Writers use ordered_json so that keys keep
// the order in which a record writes them; absent values are written as null.
namespace JsonWrite {

using OrderedJson = nlohmann::ordered_json;

inline OrderedJson text(const QString &value) {
    return value.toStdString();
}

inline OrderedJson text(const std::optional<QString> &value) {
    return value ? OrderedJson(value->toStdString()) : OrderedJson(nullptr);
}

// ISO-8601 with milliseconds; the zone suffix follows the value's time spec.
inline OrderedJson dateTime(const QDateTime &value) {
    return value.toString(Qt::ISODateWithMs).toStdString();
}

inline OrderedJson dateTime(const std::optional<QDateTime> &value) {
    return value ? dateTime(*value) : OrderedJson(nullptr);
}

inline OrderedJson flag(const std::optional<bool> &value) {
    return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

inline OrderedJson textList(const QStringList &values) {
    OrderedJson list = OrderedJson::array();
    for (const QString &value : values)
        list.push_back(value.toStdString());
    return list;
}

template <class T> OrderedJson record(const T &value) {
    return value.toJson();
}
template <class T> OrderedJson record(const std::shared_ptr<T> &value) {
    return value ? value->toJson() : OrderedJson(nullptr);
}
template <class T> OrderedJson record(const std::optional<T> &value) {
    return value ? value->toJson() : OrderedJson(nullptr);
}

template <class T> OrderedJson records(const QList<T> &values) {
    OrderedJson list = OrderedJson::array();
    for (const T &value : values)
        list.push_back(record(value));
    return list;
}

} // namespace JsonWrite
