/*
 * Turns a language file's bytes into a hash of texts; malformed input throws, so a caller never
 * gets a partial map.
 */
#include "core/services/LanguageFile.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace LanguageFile {

QHash<QString, QString> decode(const QByteArray &bytes) {
    const auto document = nlohmann::json::parse(bytes.begin(), bytes.end());
    if (!document.is_object())
        throw std::runtime_error("the language file is not a JSON object");
    QHash<QString, QString> map;
    map.reserve(static_cast<qsizetype>(document.size()));
    for (const auto &[key, value] : document.items()) {
        // A string is taken without its quotes; dump would keep them. A number 3 becomes "3".
        const auto text = value.is_string() ? value.get<std::string>() : value.dump();
        map.insert(QString::fromStdString(key), QString::fromStdString(text));
    }
    return map;
}

} // namespace LanguageFile
