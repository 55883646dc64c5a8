#pragma once

#include <QString>

#include <optional>

// Decides whether the text body of an error answer is a message meant for
// the administrator. Servers answer refusals with one short sentence; a proxy
// or a crashed server answers with an HTML page or a long trace, which
// would fill the error snack bar with markup.
namespace ServerMessage {

// A short message is at most this long and spans at most this many lines.
inline constexpr qsizetype kMaxChars = 300;
inline constexpr qsizetype kMaxLines = 3;

// The body as it stands when it is a short plain-text message; nothing when
// it is blank, "null", markup, longer than a short message, a single word
// (an exception's class name is not a message), or not text at all (control
// characters, bytes that are not UTF-8).
std::optional<QString> shown(const QString &body);

} // namespace ServerMessage
