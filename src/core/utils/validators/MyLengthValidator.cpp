/*
 * Checks a text's length, counted in UTF-16 units, against two inclusive bounds; a missing value
 * passes even when required.
 */
#include "core/utils/validators/MyLengthValidator.h"

std::optional<QString> MyLengthValidator::validate(const std::optional<QString> &value, bool required) const {
    // An empty text on a required field goes on to the minimum check.
    if (!value || (value->isEmpty() && !required))
        return std::nullopt;
    if (value->size() < m_minimum)
        return QStringLiteral("Longer than %1 characters").arg(m_minimum);
    if (value->size() > m_maximum)
        return QStringLiteral("Lesser than %1 characters").arg(m_maximum);
    return std::nullopt;
}
