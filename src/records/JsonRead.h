#pragma once

#include "records/SharedTexts.h"
#include "records/exceptions/FormatException.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <type_traits>

// Reading records from the server's JSON. A key that is absent and a key
// that holds null are treated alike: both take the field's default, or fail
// when the field is required. A value of another kind fails with a
// FormatException naming the record, the key and the kind that was expected,
// for example: UserModel: "enabled" must be a flag.
namespace JsonRead {

using Json = nlohmann::json;

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// What T::fromJson gives: the record itself, or a shared pointer for records
// that are compared by identity.
template <class T> using ReadType = decltype(T::fromJson(std::declval<const Json &>()));

QString toQString(const std::string &utf8);

// Conversions of one JSON value; `what` names it in the error.
QString textValue(const Json &value, const QString &what);
// Any number; the fraction is dropped. Numbers outside the 64-bit range fail.
qint64 integerValue(const Json &value, const QString &what);
// Integral numbers only: 12 passes, 12.0 fails.
qint64 exactIntegerValue(const Json &value, const QString &what);
// Any number, as a real.
double realValue(const Json &value, const QString &what);
// ISO-8601 text, e.g. "2024-05-01T09:07:00.000Z".
QDateTime dateTimeValue(const Json &value, const QString &what);

// The fields of one JSON object that is read as a record named `record`.
class Fields {
public:
    // Fails unless json is an object.
    Fields(const Json &json, const char *record);

    const Json &json() const { return m_json; }
    // The value under key; nullptr when the key is absent or null.
    const Json *find(const char *key) const;

    QString text(const char *key) const;
    // A required text that tends to repeat across the rows of a list; see SharedTexts.
    QString sharedText(const char *key) const;
    std::optional<QString> optionalText(const char *key) const;
    QString textOr(const char *key, const QString &fallback) const;
    bool flagOr(const char *key, bool fallback) const;
    std::optional<bool> optionalFlag(const char *key) const;
    qint64 integer(const char *key) const;
    qint64 integerOr(const char *key, qint64 fallback) const;
    qint64 exactInteger(const char *key) const;
    double real(const char *key) const;
    double realOr(const char *key, double fallback) const;
    QDateTime dateTime(const char *key) const;
    std::optional<QDateTime> optionalDateTime(const char *key) const;
    // Every element must be text; absent or null gives an empty list.
    QStringList textListOr(const char *key) const;

    // A required object read by T::fromJson.
    template <class T> ReadType<T> record(const char *key) const;
    // Absent or null gives none (std::nullopt, or nullptr for identity
    // records); otherwise an object read by T::fromJson.
    template <class T> auto optionalRecord(const char *key) const;
    // A list of objects, each read by T::fromJson; absent or null gives an
    // empty list.
    template <class T> QList<ReadType<T>> recordListOr(const char *key) const;

    [[noreturn]] void missing(const char *key) const;
    [[noreturn]] void wrongKind(const char *key, const char *kind) const;

private:
    QString what(const char *key) const;
    const Json &require(const char *key) const;
    template <class T> ReadType<T> readObject(const char *key, const Json &value) const;

    const Json &m_json;
    const char *m_record;
};

// A JSON list answer whose elements are objects read by T::fromJson, in
// order; one element that fails fails the whole list.
template <class T> QList<ReadType<T>> recordList(const Json &list, const char *record) {
    if (!list.is_array())
        throw FormatException(QStringLiteral("Expected a list of %1 objects").arg(QLatin1String(record)));
    QList<ReadType<T>> result;
    result.reserve(static_cast<qsizetype>(list.size()));
    const SharedTexts sharedTexts;
    for (const Json &element : list) {
        if (!element.is_object())
            throw FormatException(QStringLiteral("Expected a list of %1 objects").arg(QLatin1String(record)));
        result.append(T::fromJson(element));
    }
    return result;
}

template <class T> ReadType<T> Fields::readObject(const char *key, const Json &value) const {
    if (!value.is_object())
        wrongKind(key, "an object");
    return T::fromJson(value);
}

template <class T> ReadType<T> Fields::record(const char *key) const {
    return readObject<T>(key, require(key));
}

template <class T> auto Fields::optionalRecord(const char *key) const {
    using R = ReadType<T>;
    const Json *value = find(key);
    if constexpr (IsSharedPtr<R>::value) {
        return value ? readObject<T>(key, *value) : R{};
    } else {
        return value ? std::optional<R>(readObject<T>(key, *value)) : std::optional<R>{};
    }
}

template <class T> QList<ReadType<T>> Fields::recordListOr(const char *key) const {
    QList<ReadType<T>> result;
    const Json *value = find(key);
    if (!value)
        return result;
    if (!value->is_array())
        wrongKind(key, "a list of objects");
    result.reserve(static_cast<qsizetype>(value->size()));
    const SharedTexts sharedTexts;
    for (const Json &element : *value) {
        if (!element.is_object())
            wrongKind(key, "a list of objects");
        result.append(T::fromJson(element));
    }
    return result;
}

} // namespace JsonRead
