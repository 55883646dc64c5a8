#include "records/JsonRead.h"

#include <limits>

namespace JsonRead {

namespace {

// 2^63: the first real past the largest 64-bit integer.
constexpr double kInt64Bound = 9223372036854775808.0;

[[noreturn]] void fail(const QString &what, const char *kind) {
    throw FormatException(QStringLiteral("%1 must be %2").arg(what, QLatin1String(kind)));
}

} // namespace

QString toQString(const std::string &utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString textValue(const Json &value, const QString &what) {
    if (!value.is_string())
        fail(what, "a text");
    return toQString(value.get_ref<const std::string &>());
}

qint64 integerValue(const Json &value, const QString &what) {
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<qint64>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<quint64>();
        if (number > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            fail(what, "a number within the 64-bit integer range");
        return static_cast<qint64>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Also refuses NaN, which fails both comparisons.
        if (!(number >= -kInt64Bound && number < kInt64Bound))
            fail(what, "a number within the 64-bit integer range");
        return static_cast<qint64>(number); // truncates towards zero
    }
    fail(what, "a number");
}

qint64 exactIntegerValue(const Json &value, const QString &what) {
    if (!value.is_number_integer())
        fail(what, "an integer");
    return integerValue(value, what);
}

double realValue(const Json &value, const QString &what) {
    if (!value.is_number())
        fail(what, "a number");
    return value.get<double>();
}

QDateTime dateTimeValue(const Json &value, const QString &what) {
    const QString text = textValue(value, what);
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        fail(what, "an ISO-8601 date-time text");
    return dateTime;
}

Fields::Fields(const Json &json, const char *record)
    : m_json(json)
    , m_record(record) {
    if (!json.is_object())
        throw FormatException(
            QStringLiteral("A %1 must be read from a JSON object").arg(QLatin1String(record)));
}

QString Fields::what(const char *key) const {
    return QStringLiteral("%1: \"%2\"").arg(QLatin1String(m_record), QString::fromUtf8(key));
}

void Fields::missing(const char *key) const {
    throw FormatException(QStringLiteral("%1 is required").arg(what(key)));
}

void Fields::wrongKind(const char *key, const char *kind) const {
    fail(what(key), kind);
}

const Json *Fields::find(const char *key) const {
    const auto it = m_json.find(key);
    if (it == m_json.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json &Fields::require(const char *key) const {
    const Json *value = find(key);
    if (!value)
        missing(key);
    return *value;
}

// The readers below take the common kind first and build the "Record:
// "key"" text only to report a failure: formatting it for every field read
// cost more than the read itself.

QString Fields::text(const char *key) const {
    const Json &value = require(key);
    if (value.is_string())
        return toQString(value.get_ref<const std::string &>());
    return textValue(value, what(key));
}

QString Fields::sharedText(const char *key) const {
    const Json &value = require(key);
    if (value.is_string())
        return SharedTexts::text(value.get_ref<const std::string &>());
    return textValue(value, what(key));
}

std::optional<QString> Fields::optionalText(const char *key) const {
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return toQString(value->get_ref<const std::string &>());
    return textValue(*value, what(key));
}

QString Fields::textOr(const char *key, const QString &fallback) const {
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (value->is_string())
        return toQString(value->get_ref<const std::string &>());
    return textValue(*value, what(key));
}

bool Fields::flagOr(const char *key, bool fallback) const {
    return optionalFlag(key).value_or(fallback);
}

std::optional<bool> Fields::optionalFlag(const char *key) const {
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongKind(key, "a flag");
    return value->get<bool>();
}

qint64 Fields::integer(const char *key) const {
    const Json &value = require(key);
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<qint64>();
    return integerValue(value, what(key));
}

qint64 Fields::integerOr(const char *key, qint64 fallback) const {
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (value->is_number_integer() && !value->is_number_unsigned())
        return value->get<qint64>();
    return integerValue(*value, what(key));
}

qint64 Fields::exactInteger(const char *key) const {
    const Json &value = require(key);
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<qint64>();
    return exactIntegerValue(value, what(key));
}

double Fields::real(const char *key) const {
    const Json &value = require(key);
    if (value.is_number())
        return value.get<double>();
    return realValue(value, what(key));
}

double Fields::realOr(const char *key, double fallback) const {
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (value->is_number())
        return value->get<double>();
    return realValue(*value, what(key));
}

QDateTime Fields::dateTime(const char *key) const {
    return dateTimeValue(require(key), what(key));
}

std::optional<QDateTime> Fields::optionalDateTime(const char *key) const {
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    return dateTimeValue(*value, what(key));
}

QStringList Fields::textListOr(const char *key) const {
    QStringList result;
    const Json *value = find(key);
    if (!value)
        return result;
    if (!value->is_array())
        wrongKind(key, "a list of texts");
    result.reserve(static_cast<qsizetype>(value->size()));
    for (const Json &element : *value) {
        if (!element.is_string())
            wrongKind(key, "a list of texts");
        result.append(toQString(element.get_ref<const std::string &>()));
    }
    return result;
}

} // namespace JsonRead
