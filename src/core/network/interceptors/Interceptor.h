#pragma once

#include "core/network/http/HttpTypes.h"

#include <QCoroTask>

#include <optional>

// One step of an HTTP client's chain: it sees every request before it is
// sent, every answer, and every error before the caller does.
class Interceptor {
public:
    virtual ~Interceptor() = default;

    virtual QCoro::Task<void> onRequest(HttpRequest &request);
    virtual void onResponse(const HttpRequest &request, const HttpResponse &response);
    // Gives an answer that settles the failed request as a success, or
    // nothing to pass the error on.
    virtual QCoro::Task<std::optional<HttpResponse>> onError(const HttpError &error);
};
