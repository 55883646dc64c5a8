/*
 * Formats a message, records it in the history and hands it to a replaceable sink, which writes to
 * standard error until setSink changes it.
 */
#include "core/log/ConsoleLogger.h"

#include <cstdio>

namespace {

QString rawPrefix(LogType type) {
    switch (type) {
    case LogType::trace:
        return QStringLiteral("Trace -");
    case LogType::debug:
        return QStringLiteral("Log -");
    case LogType::info:
        return QStringLiteral("Info -");
    case LogType::warning:
        return QStringLiteral("Warning -");
    case LogType::error:
        return QStringLiteral("Error -");
    case LogType::fatal:
        return QStringLiteral("FatalError -");
    }
    return {};
}

constexpr int kLongestPrefix = 12; // "FatalError -"

} // namespace

ConsoleLogger::ConsoleLogger()
    : m_sink([](const QString &line) {
        // Keeps the UTF-8 bytes alive while fprintf reads them.
        const QByteArray bytes = line.toUtf8();
        std::fprintf(stderr, "%s\n", bytes.constData());
    }) {}

QString ConsoleLogger::prefix(LogType type) {
    // "Info -" has 6 characters and gets 6 blanks in front. A longer prefix would need a larger
    // kLongestPrefix to stay aligned.
    return rawPrefix(type).rightJustified(kLongestPrefix, u' ');
}

QString ConsoleLogger::formatLine(LogType type, const QString &message) {
    return prefix(type) + u' ' + message;
}

void ConsoleLogger::log(LogType type, const QString &message) {
    const QString line = formatLine(type, message);
    m_history.addLine(line);
    // The lock covers the sink call, so lines don't mix and setSink waits for it. The mutex is not
    // recursive: a sink must not call log or setSink on this logger.
    std::lock_guard lock(m_mutex);
    m_sink(line);
}

void ConsoleLogger::setSink(Sink sink) {
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}
