/*
 * Checks that a text is a number and, when both bounds are set, that it lies between them, ends
 * included. validate refuses a missing or empty text first, then leaves the reading to
 * parseNumber, whose empty result means "not a number".
 */
#include "core/utils/validators/MyNumValidator.h"

#include <QRegularExpression>

#include <limits>

std::optional<double> MyNumValidator::parseNumber(const QString &text) {
    const auto trimmed = text.trimmed();
    if (trimmed == QLatin1String("NaN") || trimmed == QLatin1String("+NaN") ||
        trimmed == QLatin1String("-NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (trimmed == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toDouble();
}

std::optional<QString> MyNumValidator::validate(const std::optional<QString> &value,
                                                bool /*required*/) const {
    // A text of blanks gets past this check, but is trimmed to nothing in parseNumber and refused
    // there.
    if (!value || value->isEmpty())
        return QStringLiteral("This field must not be empty ");
    const auto number = parseNumber(*value);
    if (!number)
        return QStringLiteral("Please enter only numbers");
    // A NaN compares false both ways and so passes the range.
    if (m_minimum && m_maximum && (*number < *m_minimum || *number > *m_maximum))
        return QStringLiteral("Please enter only numbers between %1 and %2").arg(*m_minimum).arg(*m_maximum);
    return std::nullopt;
}
