#pragma once

#include "core/log/LogType.h"

#include <QString>

#include <functional>
#include <mutex>

// Writes one line per message, beginning with the level's prefix padded on
// the left to the longest prefix and followed by one blank.
class ConsoleLogger {
public:
    using Sink = std::function<void(const QString &line)>;

    ConsoleLogger();

    void log(LogType type, const QString &message);
    // Replaces where lines go (standard error by default); tests capture them.
    void setSink(Sink sink);

    static QString prefix(LogType type);
    static QString formatLine(LogType type, const QString &message);

private:
    std::mutex m_mutex;
    Sink m_sink;
};
