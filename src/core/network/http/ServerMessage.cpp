#include "core/network/http/ServerMessage.h"

#include <QRegularExpression>

namespace {

bool looksLikeMarkup(const QString &text) {
    // An opening, closing or declaration tag: "<html>", "</p>", "<!DOCTYPE html>", "<?xml".
    static const QRegularExpression tag(QStringLiteral(R"(<\s*[A-Za-z!/?][^<>]*>)"));
    return tag.match(text).hasMatch();
}

} // namespace

std::optional<QString> ServerMessage::shown(const QString &body) {
    const QString trimmed = body.trimmed();
    if (trimmed.isEmpty() || trimmed == u"null")
        return std::nullopt;
    if (body.size() > kMaxChars || trimmed.count(u'\n') + 1 > kMaxLines || looksLikeMarkup(body))
        return std::nullopt;
    return body;
}
