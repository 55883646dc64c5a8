#pragma once

#include "core/utils/validators/MyFieldValidatorRule.h"
#include "core/utils/validators/PhoneNumber.h"

// A national number of exactly the required count of digits, whatever the
// country.
class MyPhoneNumberValidator : public MyFieldValidatorRule<PhoneNumber> {
public:
    explicit MyPhoneNumberValidator(int digits)
        : m_digits(digits) {}
    std::optional<QString> validate(const std::optional<PhoneNumber> &value, bool required) const override;

private:
    int m_digits;
};
