/*
 * Stateless helpers that change case, detect Arabic script and parse numbers; parsing ignores
 * blanks around the text and reports bad input through the return value.
 */
#include "core/extensions/StringExtensions.h"

#include <QList>

namespace StringExtensions {

QString capitalizeWords(const QString &text) {
    QString result = text;
    bool atWordStart = true;
    for (QChar &c : result) {
        if (atWordStart)
            c = c.toUpper();
        // Only the space character starts a new word, so a letter after a tab or hyphen keeps its
        // case.
        atWordStart = c == QLatin1Char(' ');
    }
    return result;
}

bool isArabic(const QString &text) {
    struct Block {
        char32_t first, last;
    };
    static constexpr Block blocks[] = {
        {0x0600, 0x06FF}, {0x0750, 0x077F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
    for (const char32_t code : text.toUcs4()) {
        for (const auto &block : blocks) {
            // Both ends belong to the block, and one matching character is enough.
            if (code >= block.first && code <= block.last)
                return true;
        }
    }
    return false;
}

std::optional<qint64> toInt(const QString &text) {
    bool ok = false;
    // " 42 " gives 42; an empty text, "4.5" or a number beyond 64 bits clears ok.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double toDouble(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

bool isNotNullOrEmpty(const std::optional<QString> &text) {
    return text.has_value() && !text->isEmpty();
}

} // namespace StringExtensions
