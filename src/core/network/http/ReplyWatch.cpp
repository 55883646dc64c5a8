#include "core/network/http/ReplyWatch.h"

#include "core/network/http/CancelToken.h"
#include "core/network/http/FileSink.h"
#include "core/network/http/HttpActivity.h"

#include <QNetworkReply>

ReplyWatch::ReplyWatch(QNetworkReply *reply, const HttpRequest &request, FileSink *sink, qint64 maxBytes)
    : m_reply(reply)
    , m_isWrite(!isIdempotentRead(request.method))
    , m_cancelToken(request.cancelToken)
    , m_stopToken(HttpActivity::stopToken())
    , m_timeout(request.timeout)
    , m_sink(sink)
    , m_maxBytes(maxBytes) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ReplyWatch::onTimeout);

    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0)
            m_sentSomething = true;
        if (m_phase == Phase::connecting)
            enter(Phase::sending);
        else if (m_phase == Phase::sending)
            rearm();
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        if (m_phase == Phase::connecting)
            enter(Phase::sending);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        m_sentSomething = true;
        if (m_phase != Phase::receiving)
            enter(Phase::receiving);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        m_sentSomething = true;
        enter(Phase::receiving);
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        if (length.isValid() && length.toLongLong() > m_maxBytes && !isStreaming()) {
            m_tooLarge = true;
            abort();
        } else if (!isStreaming()) {
            // Held in memory: one allocation for the whole body.
            if (length.isValid() && length.toLongLong() > 0)
                m_held.reserve(length.toLongLong());
        }
    });
    // Progress signals are throttled by the manager, so sizes are checked on
    // every chunk as well.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!isStreaming() && (received > m_maxBytes || total > m_maxBytes)) {
            m_tooLarge = true;
            abort();
            return;
        }
        if (m_phase == Phase::receiving)
            rearm();
    });
    connect(reply, &QNetworkReply::readyRead, this, &ReplyWatch::onReadyRead);
    reply->setReadBufferSize(kStreamReadAheadBytes);
    for (const auto &token : {m_cancelToken, m_stopToken}) {
        if (!token)
            continue;
        if (token->isCancelled()) {
            m_cancelled = true;
            QMetaObject::invokeMethod(this, &ReplyWatch::abort, Qt::QueuedConnection);
        }
        connect(token.get(), &CancelToken::cancelled, this, [this, raw = token.get()] { onCancelled(*raw); });
    }
    enter(Phase::connecting);
}

void ReplyWatch::enter(Phase phase) {
    m_phase = phase;
    rearm();
}

void ReplyWatch::rearm() {
    switch (m_phase) {
    case Phase::connecting:
        m_limitMs = m_timeout.connectMs;
        break;
    case Phase::sending:
        m_limitMs = m_timeout.sendMs;
        break;
    case Phase::receiving:
        m_limitMs = m_timeout.receiveMs;
        break;
    }
    if (m_limitMs > 0)
        m_timer.start(m_limitMs);
    else
        m_timer.stop();
}

void ReplyWatch::onTimeout() {
    switch (m_phase) {
    case Phase::connecting:
        m_timedOut = HttpErrorKind::connectionTimeout;
        break;
    case Phase::sending:
        m_timedOut = HttpErrorKind::sendTimeout;
        break;
    case Phase::receiving:
        m_timedOut = HttpErrorKind::receiveTimeout;
        break;
    }
    abort();
}

bool ReplyWatch::isStreaming() const {
    // Only a successful file answer streams to disk; everything else is held
    // in memory and so must stay under the cap.
    return m_sink && m_reply &&
           m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
}

void ReplyWatch::onReadyRead() {
    if (m_phase == Phase::receiving)
        rearm();
    // One bounded piece per turn of the event loop, so that timers and input
    // run between the pieces of a backlog.
    if (!takePiece() || m_drainQueued)
        return;
    // The piece taken may have ended the reply; it is looked up afterwards.
    if (const auto *reply = m_reply.data(); reply && reply->bytesAvailable() > 0) {
        m_drainQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_drainQueued = false;
                onReadyRead();
            },
            Qt::QueuedConnection);
    }
}

bool ReplyWatch::takePiece() {
    QNetworkReply *reply = m_reply.data();
    if (!reply || reply->bytesAvailable() <= 0 || m_tooLarge || !m_sinkError.isEmpty())
        return false;
    if (!isStreaming()) {
        if (m_held.size() + reply->bytesAvailable() > m_maxBytes) {
            m_tooLarge = true;
            abort();
            return false;
        }
        m_held.append(reply->read(kStreamReadAheadBytes));
        return true;
    }
    // Writes happen on the sink's worker; a failed one stops the transfer
    // at the next piece.
    if (const QString error = m_sink->error(); !error.isEmpty()) {
        m_sinkError = error;
        abort();
        return false;
    }
    QByteArray piece = reply->read(kStreamReadAheadBytes);
    m_streamed += piece.size();
    m_sink->write(std::move(piece));
    return true;
}

void ReplyWatch::onCancelled(const CancelToken &token) {
    // A write handed to the network may have reached the server already
    // (the network thread sends it before this thread hears of it): it
    // finishes, so that its outcome is known.
    if (token.sparesSentWrites() && m_isWrite)
        return;
    m_cancelled = true;
    abort();
}

void ReplyWatch::abort() {
    m_timer.stop();
    if (QNetworkReply *reply = m_reply.data(); reply && reply->isRunning())
        reply->abort();
}
