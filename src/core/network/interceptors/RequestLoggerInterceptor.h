#pragma once

#include "core/network/interceptors/Interceptor.h"

#include <memory>

class ConsoleLogger;

// Logs requests, answers and errors without their secrets, and keeps each
// request's outline (method, path, status, time taken, outcome) in the
// logger's recent history.
class RequestLoggerInterceptor : public Interceptor {
public:
    explicit RequestLoggerInterceptor(std::shared_ptr<ConsoleLogger> logger)
        : m_logger(std::move(logger)) {}

    QCoro::Task<void> onRequest(HttpRequest &request) override;
    void onResponse(const HttpRequest &request, const HttpResponse &response) override;
    QCoro::Task<std::optional<HttpResponse>> onError(const HttpError &error) override;

private:
    // Shared ownership keeps the logger alive as long as this step; the hooks use it without a
    // null check, so it must be set.
    std::shared_ptr<ConsoleLogger> m_logger;
};
