#pragma once

#include <optional>
#include <utility>

// A copy argument for a field that may be absent. Left out, the copy keeps
// the old value; given a value, the copy takes it; given std::nullopt, the
// copy's field is cleared. (Plain std::optional arguments cannot tell
// "left out" from "clear".)
template <class T> class Clearable {
public:
    Clearable() = default;
    Clearable(std::nullopt_t)
        : m_given(true) {}
    Clearable(T value)
        : m_given(true)
        , m_value(std::move(value)) {}
    Clearable(std::optional<T> value)
        : m_given(true)
        , m_value(std::move(value)) {}

    bool given() const { return m_given; }
    std::optional<T> applyTo(const std::optional<T> &old) const { return m_given ? m_value : old; }

private:
    bool m_given = false;
    std::optional<T> m_value;
};
