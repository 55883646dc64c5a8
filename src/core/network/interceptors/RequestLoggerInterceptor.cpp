/*
 * Writes one log line for each request, answer and error, passing URLs, headers and bodies through
 * LogRedactor before they reach the logger. It only observes: requests go on unchanged, and errors
 * are passed on, not settled.
 */
#include "core/network/interceptors/RequestLoggerInterceptor.h"

#include "core/log/ConsoleLogger.h"
#include "core/log/LogRedactor.h"

namespace {

QString target(const HttpRequest &request) {
    return QString::fromLatin1(request.method) + u' ' + LogRedactor::url(request.url());
}

} // namespace

QCoro::Task<void> RequestLoggerInterceptor::onRequest(HttpRequest &request) {
    // The call of arg() with several strings fills all places in one pass, so a %1 that occurs
    // inside a URL or body is not taken for a placeholder.
    m_logger->log(LogType::debug, QStringLiteral("--> %1 headers: %2 body: %3")
                                      .arg(target(request), LogRedactor::headers(request.headers),
                                           LogRedactor::body(request.body)));
    co_return;
}

void RequestLoggerInterceptor::onResponse(const HttpRequest &request, const HttpResponse &response) {
    m_logger->log(LogType::debug,
                  QStringLiteral("<-- %1 %2 headers: %3 body: %4")
                      .arg(QString::number(response.statusCode), target(request),
                           LogRedactor::headers(response.headers), LogRedactor::data(response.data)));
}

QCoro::Task<std::optional<HttpResponse>> RequestLoggerInterceptor::onError(const HttpError &error) {
    QString line = QStringLiteral("<-- error [%1] %2: %3")
                       .arg(httpErrorKindName(error.kind()), target(error.request()), error.message());
    // The response is optional, so a body is added only when the error carries an answer.
    if (error.response())
        line += QStringLiteral(" body: ") + LogRedactor::data(error.response()->data);
    m_logger->log(LogType::error, line);
    co_return std::nullopt;
}
