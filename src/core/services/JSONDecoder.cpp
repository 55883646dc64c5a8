/*
 * Parses a text once and keeps only an object or array; lookups then reduce each value to text or
 * nothing.
 */
#include "core/services/JSONDecoder.h"

JSONDecoder::JSONDecoder(const QString &text) {
    // The false turns exceptions off: malformed text gives a discarded value, which fails the
    // check below.
    const auto parsed = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (parsed.is_object() || parsed.is_array())
        m_value = parsed;
}

std::optional<QString> JSONDecoder::getStringOrNull(const QString &key) const {
    if (!m_value.is_object())
        return std::nullopt;
    const auto it = m_value.find(key.toStdString());
    if (it == m_value.end())
        return std::nullopt;
    return validateString(&*it);
}

std::optional<QString> JSONDecoder::validateString(const nlohmann::json *value) {
    if (!value || value->is_null() || value->is_discarded())
        return std::nullopt;
    // Other types use their JSON form: 5 reads as "5", true as "true".
    const QString text = value->is_string() ? QString::fromStdString(value->get<std::string>())
                                            : QString::fromStdString(value->dump());
    if (text.toLower() == u"null")
        return std::nullopt;
    return text;
}
