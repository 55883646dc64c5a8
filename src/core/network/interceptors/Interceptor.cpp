/*
 * Default hooks that change nothing, so a derived step overrides only those it needs.
 */
#include "core/network/interceptors/Interceptor.h"

QCoro::Task<void> Interceptor::onRequest(HttpRequest &) {
    co_return;
}

void Interceptor::onResponse(const HttpRequest &, const HttpResponse &) {}

QCoro::Task<std::optional<HttpResponse>> Interceptor::onError(const HttpError &) {
    co_return std::nullopt;
}
