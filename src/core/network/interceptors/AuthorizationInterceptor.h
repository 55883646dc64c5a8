#pragma once

#include "core/network/interceptors/Interceptor.h"

#include <functional>

// Adds the stored session token, exactly as stored, as "Authorization".
class AuthorizationInterceptor : public Interceptor {
public:
    using TokenSource = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit AuthorizationInterceptor(TokenSource source)
        : m_source(std::move(source)) {}

    QCoro::Task<void> onRequest(HttpRequest &request) override;

private:
    TokenSource m_source;
};
