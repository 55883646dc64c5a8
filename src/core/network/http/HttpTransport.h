#pragma once

#include "core/network/http/HttpTypes.h"

#include <QCoroTask>

// Sends one request over the process's network manager and waits for it,
// enforcing the connect, send and receive time-outs, the answer size cap and
// the same-origin redirect rule. Fails with HttpError.
class HttpTransport {
public:
    // Answers held in memory are capped; file answers stream to disk instead.
    static constexpr qint64 kMaxAnswerBytes = qint64(64) * 1024 * 1024;
    // Bodies above this size are decoded on a worker thread, so that parsing
    // a large answer never stalls the window (about a millisecond per 256 KiB).
    static constexpr qint64 kDecodeOffThreadBytes = qint64(256) * 1024;

    static QCoro::Task<HttpResponse> perform(HttpRequest request);
};
