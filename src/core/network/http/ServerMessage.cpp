#include "core/network/http/ServerMessage.h"

#include <QRegularExpression>

namespace {

bool looksLikeMarkup(const QString &text) {
    // An opening, closing or declaration tag: "<html>", "</p>", "<!DOCTYPE html>", "<?xml".
    static const QRegularExpression tag(QStringLiteral(R"(<\s*[A-Za-z!/?][^<>]*>)"));
    return tag.match(text).hasMatch();
}

// Binary data, or bytes that did not decode as UTF-8 (they become U+FFFD).
bool looksLikeBinary(const QString &text) {
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter)
            return true;
        if ((c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t') || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> ServerMessage::shown(const QString &body) {
    const QString trimmed = body.trimmed();
    if (trimmed.isEmpty() || trimmed == u"null")
        return std::nullopt;
    // "java.lang.NullPointerException" and the like: a name, not a sentence.
    if (!trimmed.contains(u' '))
        return std::nullopt;
    if (looksLikeBinary(body))
        return std::nullopt;
    if (body.size() > kMaxChars || trimmed.count(u'\n') + 1 > kMaxLines || looksLikeMarkup(body))
        return std::nullopt;
    return body;
}
