#pragma once

#include "core/log/LogType.h"
#include "core/log/RecentHistory.h"

#include <QString>

#include <functional>
#include <mutex>

// Writes one line per message, beginning with the level's prefix padded on
// the left to the longest prefix and followed by one blank. Keeps the last
// lines, and the requests that the request log tells it of, in memory for a
// problem report.
class ConsoleLogger {
public:
    using Sink = std::function<void(const QString &line)>;

    ConsoleLogger();

    void log(LogType type, const QString &message);
    // Replaces where lines go (standard error by default); tests capture them.
    void setSink(Sink sink);

    RecentHistory &history() { return m_history; }

    static QString prefix(LogType type);
    static QString formatLine(LogType type, const QString &message);

private:
    std::mutex m_mutex;
    Sink m_sink;
    RecentHistory m_history;
};
