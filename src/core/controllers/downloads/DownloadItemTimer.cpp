/*
 * Pairs a stored download record with an estimated progress that comes from counting seconds, not
 * from bytes received. startTimer() begins the count, each tick advances it and then tells the
 * listener, and disposeTimer() ends it.
 */
#include "core/controllers/downloads/DownloadItemTimer.h"

#include "core/network/http/CancelToken.h"

#include <QTimer>

DownloadItemTimer::DownloadItemTimer(DownloadItem item, int estimateSeconds, bool done)
    : fileName(std::move(item.fileName))
    , id(std::move(item.id))
    , failedMsg(std::move(item.failedMsg))
    , path(std::move(item.path))
    , finished(done)
    , totalNeededSeconds(estimateSeconds)
    , cancellationToken(std::make_shared<CancelToken>()) {}

DownloadItemTimer::~DownloadItemTimer() = default;

// A stored entry comes back as finished even when it carries a failure message.
std::shared_ptr<DownloadItemTimer> DownloadItemTimer::fromItem(DownloadItem item) {
    return std::make_shared<DownloadItemTimer>(std::move(item), kDefaultEstimateSeconds, true);
}

DownloadItem DownloadItemTimer::toItem() const {
    return DownloadItem{fileName, id, failedMsg, path};
}

void DownloadItemTimer::startTimer(std::function<void()> onTick) {
    m_timer.reset();
    elapsedSeconds = 0;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(kTickMs);
    // The timer is owned by this object and is also the connection's context, so destroying either
    // one ends the ticks and the captured pointer is not used afterwards.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this, onTick = std::move(onTick)] {
        advance();
        if (onTick)
            onTick();
    });
    m_timer->start();
}

void DownloadItemTimer::disposeTimer() {
    m_timer.reset();
    finished = true;
}

void DownloadItemTimer::advance() {
    // With an estimate of 210 the last step is from 208 to 209, so the text stops at "99.5 %".
    if (elapsedSeconds <= totalNeededSeconds - 2)
        ++elapsedSeconds;
}

std::optional<double> DownloadItemTimer::fraction() const {
    // Also keeps the division below from a zero estimate.
    if (totalNeededSeconds <= 0)
        return std::nullopt;
    return double(elapsedSeconds) / totalNeededSeconds;
}

QString DownloadItemTimer::percentText() const {
    const auto shown = fraction();
    if (!shown)
        return {};
    return QString::number(*shown * 100, 'f', 1) + QStringLiteral(" %");
}

bool DownloadItemTimer::isCancelled() const {
    return cancellationToken->isCancelled();
}
