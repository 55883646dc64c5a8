/*
 * Sends a request through an ordered chain of interceptors and hands back the answer or throws.
 * Request steps run first, then the transport; an answer passes through the response steps, while
 * an HttpError is offered to the error steps, which may settle it with an answer instead. Changes
 * to the chain affect later requests only, since send() works on its own copy.
 */
#include "core/network/http/HttpClient.h"

#include "core/network/http/HttpActivity.h"
#include "core/network/http/HttpTransport.h"
#include "core/network/interceptors/ContentTypeInterceptor.h"
#include "core/network/interceptors/CustomRetryInterceptor.h"
#include "core/network/interceptors/RequestLoggerInterceptor.h"

#include <algorithm>

using namespace std::chrono_literals;

std::shared_ptr<HttpClient> HttpClient::init(const HttpSetting &setting,
                                             std::shared_ptr<ConsoleLogger> logger) {
    std::shared_ptr<HttpClient> client(new HttpClient(setting));
    client->m_interceptors.push_back(std::make_shared<ContentTypeInterceptor>());
    // Takes a bare pointer because the client owns this interceptor; a shared one would form a
    // cycle that keeps both alive.
    client->m_interceptors.push_back(
        std::make_shared<CustomRetryInterceptor>(client.get(), 3, std::vector{1000ms, 2000ms, 3000ms}));
    client->m_interceptors.push_back(std::make_shared<RequestLoggerInterceptor>(std::move(logger)));
    return client;
}

void HttpClient::registerInterceptor(std::shared_ptr<Interceptor> interceptor) {
    // Rebuilt rather than inserted at the front: GCC 12 reports a null
    // dereference in the standard library's reallocating insert of a shared_ptr.
    std::vector<std::shared_ptr<Interceptor>> interceptors;
    interceptors.reserve(m_interceptors.size() + 1);
    interceptors.push_back(std::move(interceptor));
    interceptors.insert(interceptors.end(), m_interceptors.begin(), m_interceptors.end());
    m_interceptors = std::move(interceptors);
}

void HttpClient::unRegisterInterceptor(std::type_index kind) {
    // typeid of the dereferenced pointer gives the object's own class, so naming a base kind
    // leaves its subclasses in place.
    std::erase_if(m_interceptors,
                  [&](const auto &interceptor) { return std::type_index(typeid(*interceptor)) == kind; });
}

HttpRequest HttpClient::newRequest(const QByteArray &method, const QString &path) const {
    HttpRequest request;
    request.method = method;
    request.path = path;
    request.baseUrl = m_setting.baseUrl;
    request.timeout = m_setting.timeout;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    // The chain as it is now, kept alive for this request even if the client
    // changes or goes away while the request is in flight.
    const auto self = shared_from_this();
    const auto chain = m_interceptors;
    const auto counted = HttpActivity::countRequest();

    // Outside the try block: what a request step throws leaves send() at once and reaches no
    // onError().
    for (const auto &interceptor : chain)
        co_await interceptor->onRequest(request);

    // Carries the error out of the handler, since co_await is not allowed inside a catch block.
    std::optional<HttpError> failure;
    try {
        HttpResponse response = co_await HttpTransport::perform(request);
        for (const auto &interceptor : chain)
            interceptor->onResponse(request, response);
        co_return response;
    } catch (const HttpError &error) {
        failure = error;
    }

    // The first step to settle the failure ends the loop; when the retry step does, a logger
    // behind it is not asked about this failure.
    for (const auto &interceptor : chain) {
        if (std::optional<HttpResponse> settled = co_await interceptor->onError(*failure))
            co_return std::move(*settled);
    }
    throw *failure;
}
