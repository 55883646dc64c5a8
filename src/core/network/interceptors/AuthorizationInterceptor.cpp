/*
 * Awaits the token source for each request and, when it gives no token, strips any Authorization
 * header already set.
 */
#include "core/network/interceptors/AuthorizationInterceptor.h"

QCoro::Task<void> AuthorizationInterceptor::onRequest(HttpRequest &request) {
    const std::optional<QString> token = co_await m_source();
    if (token)
        request.headers.set("Authorization", token->toUtf8());
    else
        request.headers.remove("Authorization");
}
