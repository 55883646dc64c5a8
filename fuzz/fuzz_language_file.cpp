// The translator's language file loader: any bytes as a language file.
// A file is either refused with an exception (which the translator logs,
// keeping its previous texts) or loaded.

#include "FuzzInput.h"

#include "core/services/LanguageFile.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const QHash<QString, QString> texts = LanguageFile::decode(bytes);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            (void)it.value().size();
    } catch (const std::exception &) {
    }
    return 0;
}
