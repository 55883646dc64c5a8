#pragma once

#include <QHashFunctions>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// The language of a user's device: EN or AR. Written in JSON as "EN" and "AR".
class DeviceLanguageModel {
public:
    enum Value { EN, AR };

    constexpr DeviceLanguageModel(Value value = EN)
        : m_value(value) {}
    constexpr Value value() const { return m_value; }

    // "EN" or "AR"; any other value throws FormatException.
    static DeviceLanguageModel fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    // "EN" or "AR".
    QString name() const;
    // "DeviceLanguageModel.EN" or "DeviceLanguageModel.AR".
    QString toString() const;

    constexpr bool operator==(const DeviceLanguageModel &) const = default;

private:
    Value m_value;
};

inline size_t qHash(DeviceLanguageModel language, size_t seed = 0) {
    return qHash(static_cast<int>(language.value()), seed);
}

template <> struct std::hash<DeviceLanguageModel> {
    size_t operator()(DeviceLanguageModel language) const noexcept { return qHash(language); }
};
