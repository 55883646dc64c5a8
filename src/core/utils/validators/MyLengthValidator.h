/*
 * Gives form fields a text length rule that fits the shared rule lists; the bounds are taken as
 * given, without being compared with each other.
 */
#pragma once

#include "core/utils/validators/MyFieldValidatorRule.h"

// Text length within [minimum, maximum].
class MyLengthValidator : public MyFieldValidatorRule<QString> {
public:
    MyLengthValidator(int minimum, int maximum)
        : m_minimum(minimum)
        , m_maximum(maximum) {}
    std::optional<QString> validate(const std::optional<QString> &value, bool required) const override;

private:
    int m_minimum;
    int m_maximum;
};
