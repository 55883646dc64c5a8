#pragma once

#include "core/utils/validators/MyFieldValidatorRule.h"

// A number, and when both bounds are given one within them. An empty text is
// refused even on an optional field.
class MyNumValidator : public MyFieldValidatorRule<QString> {
public:
    explicit MyNumValidator(std::optional<int> minimum = std::nullopt,
                            std::optional<int> maximum = std::nullopt)
        : m_minimum(minimum)
        , m_maximum(maximum) {}
    std::optional<QString> validate(const std::optional<QString> &value, bool required) const override;

    // Reads "1.5", "-2e3", " 7 ", "NaN", "Infinity"; nothing for anything else
    // (no hexadecimal, no lower-case "nan").
    static std::optional<double> parseNumber(const QString &text);

private:
    std::optional<int> m_minimum;
    std::optional<int> m_maximum;
};
