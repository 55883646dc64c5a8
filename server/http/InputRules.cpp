/*
 * Checks single values and returns them in the form the callers go on with, or throws HttpFailure
 * 400 and returns nothing. The functions share no state and can be called in any order. Numbers
 * arrive as double, so a fraction or a NaN is refused here instead of being lost in a conversion.
 */
#include "http/InputRules.h"

#include "http/HttpFailure.h"

#include <cmath>

namespace {
std::string quoted(const char *field) {
    return std::string("\"") + field + "\"";
}
} // namespace

std::string InputRules::name(const QString &value, const char *field) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        throw HttpFailure::badRequest(quoted(field) + " must not be empty.");
    // Measured after trimming, in UTF-16 units; the returned UTF-8 string can be longer in bytes,
    // as an Arabic letter takes two.
    if (trimmed.size() > 200)
        throw HttpFailure::badRequest(quoted(field) + " must be at most 200 characters long.");
    return trimmed.toStdString();
}

std::string InputRules::text(const QString &value, const char *field) {
    if (value.size() > 2000)
        throw HttpFailure::badRequest(quoted(field) + " must be at most 2000 characters long.");
    return value.toStdString();
}

int InputRules::flag(double value, const char *field) {
    // Exact comparison: 0.5 is refused, and so is NaN, which differs from both.
    if (value != 0 && value != 1)
        throw HttpFailure::badRequest(quoted(field) + " must be 0 or 1.");
    return static_cast<int>(value);
}

double InputRules::amount(double value, const char *field) {
    // NaN would slip through "value < 0", since comparisons with it are false, so finiteness is
    // tested on its own.
    if (!std::isfinite(value) || value < 0)
        throw HttpFailure::badRequest(quoted(field) + " must be a number from 0.");
    return value;
}

double InputRules::fraction(double value, const char *field) {
    if (!std::isfinite(value) || value < 0 || value > 1)
        throw HttpFailure::badRequest(quoted(field) + " must be a fraction from 0 to 1.");
    return value;
}

std::int64_t InputRules::days(double value, const char *field) {
    // The floor comparison refuses parts of a day: 30 passes, 30.5 does not.
    if (!std::isfinite(value) || value < 0 || value > 3650 || value != std::floor(value))
        throw HttpFailure::badRequest(quoted(field) + " must be a whole number of days from 0 to 3650.");
    return static_cast<std::int64_t>(value);
}

// "+20 100 000 0001" becomes "201000000001", 12 digits. A '+' after the first digit is refused,
// like any other character that is neither a digit nor a blank.
std::string InputRules::phone(const QString &value) {
    std::string digits;
    for (const QChar c : value.trimmed()) {
        if (c == QLatin1Char(' ') || (c == QLatin1Char('+') && digits.empty()))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw HttpFailure::badRequest("The phone number may hold digits only.");
        digits += static_cast<char>(c.unicode());
    }
    if (digits.size() < 6 || digits.size() > 15)
        throw HttpFailure::badRequest("The phone number must hold 6 to 15 digits.");
    return digits;
}
