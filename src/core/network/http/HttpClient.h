#pragma once

#include "core/network/http/HttpTypes.h"
#include "core/network/interceptors/Interceptor.h"

#include <QCoroTask>

#include <memory>
#include <typeindex>
#include <vector>

class ConsoleLogger;

// The program's HTTP client: base options and an ordered chain of
// interceptors over the process's one network manager. Freshly built, the
// chain is: content-type step, retry step (3 retries after 1, 2 and 3 s),
// then the default interceptors (the request logger).
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static std::shared_ptr<HttpClient> init(const HttpSetting &setting,
                                            std::shared_ptr<ConsoleLogger> logger);

    const HttpSetting &setting() const { return m_setting; }

    // Inserts at the front of the chain.
    void registerInterceptor(std::shared_ptr<Interceptor> interceptor);
    // Removes every interceptor of exactly that kind.
    template <typename Kind> void unRegisterInterceptor() {
        unRegisterInterceptor(std::type_index(typeid(Kind)));
    }
    void unRegisterInterceptor(std::type_index kind);
    const std::vector<std::shared_ptr<Interceptor>> &interceptors() const { return m_interceptors; }

    // A request with this client's base URL and time-outs filled in.
    HttpRequest newRequest(const QByteArray &method, const QString &path) const;

    // Runs the request through the chain and sends it. Fails with HttpError
    // (or whatever a request step throws).
    QCoro::Task<HttpResponse> send(HttpRequest request);

private:
    explicit HttpClient(HttpSetting setting)
        : m_setting(std::move(setting)) {}

    HttpSetting m_setting;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
};
