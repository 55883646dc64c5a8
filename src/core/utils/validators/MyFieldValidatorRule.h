#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One check of a form field's value; gives the message to show, or nothing
// when the value passes.
template <typename Value> class MyFieldValidatorRule {
public:
    virtual ~MyFieldValidatorRule() = default;
    virtual std::optional<QString> validate(const std::optional<Value> &value, bool required) const = 0;
};

template <typename Value>
using MyFieldValidatorRules = std::vector<std::shared_ptr<const MyFieldValidatorRule<Value>>>;
