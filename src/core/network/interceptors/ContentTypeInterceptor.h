#pragma once

#include "core/network/interceptors/Interceptor.h"

// The client's own content-type step: map bodies go out as JSON.
class ContentTypeInterceptor : public Interceptor {
public:
    QCoro::Task<void> onRequest(HttpRequest &request) override {
        if (std::holds_alternative<nlohmann::ordered_json>(request.body) &&
            !request.headers.contains("content-type"))
            request.headers.set("content-type", "application/json");
        co_return;
    }
};
