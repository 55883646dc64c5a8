#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A language file: one JSON object of key -> text. A value that is not text
// is kept as its JSON form, so that a file with a stray number still loads.
namespace LanguageFile {

// Throws std::exception (nlohmann's parse error, or std::runtime_error when
// the document is not an object).
QHash<QString, QString> decode(const QByteArray &bytes);

} // namespace LanguageFile
