#pragma once

#include "core/network/http/HttpTypes.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>

class QNetworkReply;
class CancelToken;
class FileSink;

// Follows one reply through its connect, send and receive phases, aborting
// it when a phase stays silent past its time-out, when the answer grows past
// the size cap, or when its cancel token fires (sparing a write already on
// its way when the token says so) or the process stops its requests. File answers with a success
// status are streamed into the sink as they arrive.
class ReplyWatch : public QObject {
    Q_OBJECT
public:
    ReplyWatch(QNetworkReply *reply, const HttpRequest &request, FileSink *sink, qint64 maxBytes);

    std::optional<HttpErrorKind> timedOut() const { return m_timedOut; }
    bool tooLarge() const { return m_tooLarge; }
    bool cancelled() const { return m_cancelled; }
    bool sentSomething() const { return m_sentSomething; }
    const QString &sinkError() const { return m_sinkError; }
    qint64 streamedBytes() const { return m_streamed; }
    // Moves one bounded piece of what the reply has received into the file
    // (a streamed answer) or into the body held in memory; false when there
    // was nothing to move or the transfer has stopped.
    bool takePiece();
    // The body held in memory (everything but a streamed answer).
    QByteArray takeHeld() { return std::exchange(m_held, QByteArray()); }
    // The limit of the phase that was running when the reply ended.
    int phaseLimitMs() const { return m_limitMs; }

    // What the network thread may read ahead of a streamed answer, and the
    // most the interface thread moves out of the reply in one event: large
    // answers arrive in many short steps instead of one long copy.
    static constexpr qint64 kStreamReadAheadBytes = 1024 * 1024;

private:
    enum class Phase { connecting, sending, receiving };

    void enter(Phase phase);
    void rearm();
    void onTimeout();
    void onReadyRead();
    bool isStreaming() const;
    void abort();
    void onCancelled(const CancelToken &token);

    QPointer<QNetworkReply> m_reply;
    bool m_isWrite;
    // Kept while the reply runs: what aborts it.
    std::shared_ptr<CancelToken> m_cancelToken;
    std::shared_ptr<CancelToken> m_stopToken;
    HttpTimeout m_timeout;
    FileSink *m_sink;
    qint64 m_maxBytes;
    Phase m_phase = Phase::connecting;
    QTimer m_timer;
    int m_limitMs = 0;
    std::optional<HttpErrorKind> m_timedOut;
    bool m_tooLarge = false;
    bool m_cancelled = false;
    bool m_sentSomething = false;
    QString m_sinkError;
    qint64 m_streamed = 0;
    QByteArray m_held;
    bool m_drainQueued = false;
};
