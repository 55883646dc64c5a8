#include "core/network/interceptors/CustomRetryInterceptor.h"

#include "core/network/http/CancellableDelay.h"
#include "core/network/http/HttpActivity.h"
#include "core/network/http/HttpClient.h"

CustomRetryInterceptor::CustomRetryInterceptor(HttpClient *client, int retries,
                                               std::vector<std::chrono::milliseconds> delays)
    : m_client(client)
    , m_retries(retries)
    , m_delays(std::move(delays)) {}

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
        const auto delay = m_delays.empty() ? std::chrono::milliseconds(0)
                                            : m_delays[std::min<std::size_t>(attempt, m_delays.size() - 1)];
        {
            // The wait ends at once when the request's owner cancels it: a
            // dropped request holds no timer and sends nothing more.
            const auto waiting = HttpActivity::countRetryWait();
            CancellableDelay pause(delay, again.cancelToken);
            co_await pause;
        }
        if (HttpActivity::isStopped(again.cancelToken))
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
