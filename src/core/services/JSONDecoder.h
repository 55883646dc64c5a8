#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// A small reader of stored JSON texts: keeps the object (or list) the text
// decodes to; anything else reads as empty.
class JSONDecoder {
public:
    explicit JSONDecoder(const QString &text);

    bool isObject() const { return m_value.is_object(); }
    bool isList() const { return m_value.is_array(); }
    const nlohmann::json &list() const { return m_value; }

    std::optional<QString> getStringOrNull(const QString &key) const;
    // The value's text form, or absent for a missing value or "null" in any case.
    static std::optional<QString> validateString(const nlohmann::json *value);

    template <typename E>
    std::optional<E> getEnumOrNull(const QString &key,
                                   const std::function<std::optional<E>(const QString &)> &byName) const {
        const auto text = getStringOrNull(key);
        return text ? byName(*text) : std::nullopt;
    }
    template <typename E>
    E getEnum(const QString &key, const std::function<std::optional<E>(const QString &)> &byName,
              E fallback) const {
        return getEnumOrNull<E>(key, byName).value_or(fallback);
    }

private:
    nlohmann::json m_value;
};
