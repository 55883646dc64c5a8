#pragma once

#include "core/utils/validators/MyFieldValidatorRule.h"

#include <QString>

#include <memory>

// How the price list and test price forms read the numbers typed into them,
// and the checks that keep a typed number from turning into another one on
// the way to the server.
namespace PriceFormNumbers {

// The real number of the text; 0 when the text is not a finite number (a
// blank, letters, "1,5", "NaN", an overflow such as "1e400"), so that a
// non-number never reaches a request as null.
double readReal(const QString &text);
// The whole number of the text ("3", " 12 ", "+4"); 1 when the text is not a
// whole number that fits (a blank, "3.5", "3.0", letters, 20 digits).
qint64 readDays(const QString &text);

inline const QString notANumber = QStringLiteral("Please enter only numbers");
inline const QString negativeAmount = QStringLiteral("Please enter a number of 0 or more");
inline const QString notWholeDays = QStringLiteral("Please enter a whole number of days");

// What a field holds once its text is a number (the number rule runs first
// and reports blanks and letters): an amount of money, a fraction, or a
// count of days.
class Rule : public MyFieldValidatorRule<QString> {
public:
    enum class Kind {
        // A finite number from 0 (prices, fixed and minimum fees).
        amount,
        // A finite number; the number rule checks the bounds 0 and 1.
        fraction,
        // A whole number from 0: "3.5" is refused, never read as 1.
        days,
    };

    explicit Rule(Kind kind)
        : m_kind(kind) {}
    std::optional<QString> validate(const std::optional<QString> &value, bool required) const override;

private:
    Kind m_kind;
};

// The number rule (with bounds 0 and 1 for a fraction) followed by the rule
// of the kind: the checks of one number field.
MyFieldValidatorRules<QString> rulesFor(Rule::Kind kind);

} // namespace PriceFormNumbers
