#include "records/user/DeviceLanguageModel.h"

#include "records/exceptions/FormatException.h"

#include <nlohmann/json.hpp>

namespace {

// The refused value as a message can show it: short values as they stand,
// others by their kind (a hostile answer may nest hundreds of levels).
QString shown(const nlohmann::json &json) {
    constexpr std::size_t kShownChars = 24;
    if (json.is_array())
        return QStringLiteral("a list");
    if (json.is_object())
        return QStringLiteral("an object");
    const std::string text = json.dump();
    if (text.size() > kShownChars)
        return QStringLiteral("a long text");
    return QString::fromStdString(text);
}

} // namespace

DeviceLanguageModel DeviceLanguageModel::fromJson(const nlohmann::json &json) {
    if (json.is_string()) {
        const std::string &text = json.get_ref<const std::string &>();
        if (text == "EN")
            return EN;
        if (text == "AR")
            return AR;
    }
    throw FormatException(
        QStringLiteral("A DeviceLanguageModel must be \"EN\" or \"AR\", not %1").arg(shown(json)));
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
