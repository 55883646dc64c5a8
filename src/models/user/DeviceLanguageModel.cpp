/*
 * Converts the device language to and from the JSON strings "EN" and "AR", refusing everything
 * else.
 */
#include "models/user/DeviceLanguageModel.h"

#include "core/exceptions/FormatException.h"

#include <nlohmann/json.hpp>

DeviceLanguageModel DeviceLanguageModel::fromJson(const nlohmann::json &json) {
    // The match is exact: "en" falls through to the exception just as a number or null does.
    if (json.is_string()) {
        const std::string &text = json.get_ref<const std::string &>();
        if (text == "EN")
            return EN;
        if (text == "AR")
            return AR;
    }
    // dump() writes the value as JSON, so the message can show one that is not a string.
    throw FormatException(QStringLiteral("A DeviceLanguageModel must be \"EN\" or \"AR\", not %1")
                              .arg(QString::fromStdString(json.dump())));
}

nlohmann::ordered_json DeviceLanguageModel::toJson() const {
    return name().toStdString();
}

QString DeviceLanguageModel::name() const {
    return m_value == AR ? QStringLiteral("AR") : QStringLiteral("EN");
}

QString DeviceLanguageModel::toString() const {
    return QStringLiteral("DeviceLanguageModel.") + name();
}
