/*
 * Checks a phone value in three steps, each with its own message: a number is present, it is made
 * of digits, and it has the required length.
 */
#include "core/utils/validators/MyPhoneNumberValidator.h"

#include <QRegularExpression>

std::optional<QString> MyPhoneNumberValidator::validate(const std::optional<PhoneNumber> &value,
                                                        bool /*required*/) const {
    if (!value || value->number.isEmpty())
        return QStringLiteral("This field must not be empty ");
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    // A blank, a dash or a leading plus fails here, before the length is looked at.
    if (!digitsOnly.match(value->number).hasMatch())
        return QStringLiteral("This number is not valid,");
    if (value->number.size() != m_digits)
        return QStringLiteral("Not valid number");
    return std::nullopt;
}
