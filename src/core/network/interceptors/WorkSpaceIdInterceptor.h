#pragma once

#include "core/network/interceptors/Interceptor.h"

// Sends a workspace id on every request. Nothing adds one today (requests
// name their workspace explicitly); the session end still removes any.
class WorkSpaceIdInterceptor : public Interceptor {
public:
    explicit WorkSpaceIdInterceptor(QString workspaceId)
        : m_workspaceId(std::move(workspaceId)) {}

    QCoro::Task<void> onRequest(HttpRequest &request) override {
        request.headers.set("WorkSpaceID", m_workspaceId.toUtf8());
        co_return;
    }

private:
    QString m_workspaceId;
};
