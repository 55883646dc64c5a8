/*
 * Reads typed numbers and builds the rules that check them. Real numbers go through the shared
 * number parser, while day counts take a stricter path that accepts only digits with an optional
 * sign. The readers replace unusable text with a default, so a form relies on the rules to report
 * such text before a save.
 */
#include "core/controllers/operations/price_list_forms/PriceFormNumbers.h"

#include "core/utils/validators/MyNumValidator.h"

#include <QRegularExpression>

#include <cmath>

namespace PriceFormNumbers {

namespace {

// A sign and digits only: what a count of days may look like.
std::optional<qint64> wholeNumber(const QString &text) {
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    // Twenty digits match the pattern but overflow 64 bits, so the conversion is checked too.
    bool fits = false;
    const qint64 value = trimmed.toLongLong(&fits);
    if (!fits)
        return std::nullopt;
    return value;
}

} // namespace

double readReal(const QString &text) {
    const std::optional<double> number = MyNumValidator::parseNumber(text);
    if (!number || !std::isfinite(*number))
        return 0;
    return *number;
}

qint64 readDays(const QString &text) {
    // The sign is kept: "-2" gives -2, and only the days rule refuses it.
    return wholeNumber(text).value_or(1);
}

std::optional<QString> Rule::validate(const std::optional<QString> &value, bool /*required*/) const {
    if (!value)
        return std::nullopt;
    const std::optional<double> number = MyNumValidator::parseNumber(*value);
    if (!number)
        return std::nullopt; // the number rule has said so
    if (!std::isfinite(*number))
        return notANumber;
    switch (m_kind) {
    case Kind::amount:
        return *number < 0 ? std::optional<QString>(negativeAmount) : std::nullopt;
    case Kind::fraction:
        return std::nullopt;
    case Kind::days: {
        const std::optional<qint64> days = wholeNumber(*value);
        // "3.5" parses as a number above but is not whole, so it gets the message, as does "-2".
        return days && *days >= 0 ? std::nullopt : std::optional<QString>(notWholeDays);
    }
    }
    return std::nullopt;
}

MyFieldValidatorRules<QString> rulesFor(Rule::Kind kind) {
    MyFieldValidatorRules<QString> rules;
    if (kind == Rule::Kind::fraction)
        rules.push_back(std::make_shared<MyNumValidator>(0, 1));
    else
        rules.push_back(std::make_shared<MyNumValidator>());
    // Order matters: this rule stays silent on text that is not a number, relying on the one
    // before it to report that.
    rules.push_back(std::make_shared<Rule>(kind));
    return rules;
}

} // namespace PriceFormNumbers
