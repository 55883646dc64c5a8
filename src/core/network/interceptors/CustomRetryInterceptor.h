#pragma once

#include "core/network/interceptors/Interceptor.h"

#include <chrono>
#include <vector>

class HttpClient;

// Sends a request that failed on the network again, after each delay in
// turn. A POST or PUT goes again only when it cannot have reached the server,
// so a create is never made twice.
class CustomRetryInterceptor : public Interceptor {
public:
    static constexpr auto kRetriedKey = "txp.retried";

    CustomRetryInterceptor(HttpClient *client, int retries, std::vector<std::chrono::milliseconds> delays);

    QCoro::Task<std::optional<HttpResponse>> onError(const HttpError &error) override;

    static bool isRetryable(const HttpError &error);

private:
    HttpClient *m_client; // the client owns this step
    int m_retries;
    std::vector<std::chrono::milliseconds> m_delays;
};
