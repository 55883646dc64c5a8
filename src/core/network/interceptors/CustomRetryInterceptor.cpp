/*
 * Resends a failed request through the same client, pausing before each attempt, and settles the
 * original failure with the first answer that arrives. The resent copy carries a mark in its extra
 * data, so an error that comes back to this step with that mark is passed on instead of starting a
 * nested round of retries.
 */
#include "core/network/interceptors/CustomRetryInterceptor.h"

#include "core/network/http/CancelToken.h"
#include "core/network/http/HttpClient.h"

#include <QCoroTimer>
#include <QTimer>

CustomRetryInterceptor::CustomRetryInterceptor(HttpClient *client, int retries,
                                               std::vector<std::chrono::milliseconds> delays)
    : m_client(client)
    , m_retries(retries)
    , m_delays(std::move(delays)) {}

namespace {

// Waits the full delay: a default (coarse) timer may fire up to 5% early.
QCoro::Task<void> wait(std::chrono::milliseconds delay) {
    // The timer lives in the coroutine frame, so it survives while the coroutine is suspended.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(delay);
    co_await &timer;
}

} // namespace

bool CustomRetryInterceptor::isIdempotentRead(const QByteArray &method) {
    const QByteArray upper = method.toUpper();
    return upper == "GET" || upper == "HEAD" || upper == "OPTIONS";
}

bool CustomRetryInterceptor::isRetryable(const HttpError &error) {
    switch (error.kind()) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
    case HttpErrorKind::connectionError:
        break;
    default:
        return false;
    }
    // A GET passes either way; a POST passes only when the error says it cannot have reached the
    // server.
    return isIdempotentRead(error.request().method) || !error.mayHaveReachedServer();
}

QCoro::Task<std::optional<HttpResponse>> CustomRetryInterceptor::onError(const HttpError &error) {
    if (error.request().extra.contains(QLatin1String(kRetriedKey)) || !isRetryable(error))
        co_return std::nullopt;

    HttpRequest again = error.request();
    again.extra.insert(QLatin1String(kRetriedKey), true);
    for (int attempt = 0; attempt < m_retries; ++attempt) {
        // Past the end of the list the last delay repeats: with delays of 100 and 300 ms, four
        // attempts wait 100, 300, 300 and 300 ms.
        const auto delay = m_delays.empty() ? std::chrono::milliseconds(0)
                                            : m_delays[std::min<std::size_t>(attempt, m_delays.size() - 1)];
        co_await wait(delay);
        // The token may have fired during the wait; giving nothing leaves the original error to be
        // passed on.
        if (again.cancelToken && again.cancelToken->isCancelled())
            co_return std::nullopt;
        try {
            co_return co_await m_client->send(again);
        } catch (const HttpError &retryError) {
            // A write that may now have reached the server is not sent again.
            if (!isIdempotentRead(again.method) && retryError.mayHaveReachedServer())
                co_return std::nullopt;
        } catch (...) {
            co_return std::nullopt;
        }
    }
    co_return std::nullopt;
}
