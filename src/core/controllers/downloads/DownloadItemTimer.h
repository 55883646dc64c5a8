#pragma once

#include "records/download/DownloadItem.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CancelToken;
class QTimer;

// One download as the downloads list shows it: the stored record plus the
// estimated progress of a running transfer. While running it owns a
// 1-second timer; the timer goes away when the download ends, so finished
// entries cost nothing at rest.
class DownloadItemTimer {
public:
    static constexpr int kDefaultEstimateSeconds = 210;
    static constexpr int kTickMs = 1000;

    explicit DownloadItemTimer(DownloadItem item, int estimateSeconds = kDefaultEstimateSeconds,
                               bool done = false);
    ~DownloadItemTimer();
    DownloadItemTimer(const DownloadItemTimer &) = delete;
    DownloadItemTimer &operator=(const DownloadItemTimer &) = delete;

    // A finished entry of the history.
    static std::shared_ptr<DownloadItemTimer> fromItem(DownloadItem item);
    DownloadItem toItem() const;

    // Restarts the count at 0 and ticks every second: each tick advances the
    // count, then calls onTick.
    void startTimer(std::function<void()> onTick);
    // Stops the timer and marks the entry finished.
    void disposeTimer();
    bool isTicking() const { return m_timer != nullptr; }

    // One second more, as long as the count stays below the estimate less
    // one: a running entry never shows 100 %.
    void advance();
    // elapsed / estimate, or nothing when the estimate is 0 seconds (the
    // progress is then unknown).
    std::optional<double> fraction() const;
    // "50.0 %", or empty when the progress is unknown.
    QString percentText() const;
    bool isCancelled() const;

    QString fileName;
    QString id;
    std::optional<QString> failedMsg;
    std::optional<QString> path;
    bool finished = false;
    int totalNeededSeconds = kDefaultEstimateSeconds;
    int elapsedSeconds = 0;
    std::shared_ptr<CancelToken> cancellationToken;

private:
    std::unique_ptr<QTimer> m_timer;
};
