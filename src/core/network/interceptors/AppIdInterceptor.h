#pragma once

#include "core/network/interceptors/Interceptor.h"

// Names this console to the asset service with the "appId" header.
class AppIdInterceptor : public Interceptor {
public:
    explicit AppIdInterceptor(QString appId)
        : m_appId(std::move(appId)) {}

    QCoro::Task<void> onRequest(HttpRequest &request) override {
        request.headers.set("appId", m_appId.toUtf8());
        co_return;
    }

    const QString &appId() const { return m_appId; }

private:
    QString m_appId;
};
