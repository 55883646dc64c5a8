/*
 * Writes a debug line for each outgoing request and each answer, an error line for each failure,
 * and adds a record to the logger's history when a request ends. onRequest stamps the request's
 * extra map with a monotonic time; onResponse or onError reads that stamp back through recordOf,
 * so the map has to travel with the request. URLs, headers and bodies go through LogRedactor
 * before they are formatted.
 */
#include "core/network/interceptors/RequestLoggerInterceptor.h"

#include "core/log/ConsoleLogger.h"
#include "core/log/LogRedactor.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {

// When the request left, on a clock that does not jump with the wall time.
const QString kSentAtKey = QStringLiteral("txp.requestLog.sentAtMs");

qint64 monotonicMs() {
    // Started by the first call, so values count from then and can be compared only within one run
    // of the program.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

RequestRecord recordOf(const HttpRequest &request, int status, QString outcome) {
    RequestRecord record;
    record.at = QDateTime::currentDateTime();
    record.method = request.method;
    record.path = LogRedactor::pathWithQueryNames(request.url());
    record.status = status;
    const QVariant sentAt = request.extra.value(kSentAtKey);
    // A request stamped at 1200 and recorded at 1450 gives 250; -1 marks one that carries no
    // stamp.
    record.elapsedMs = sentAt.isValid() ? monotonicMs() - sentAt.toLongLong() : -1;
    record.outcome = std::move(outcome);
    return record;
}

QString target(const HttpRequest &request) {
    return QString::fromLatin1(request.method) + u' ' + LogRedactor::url(request.url());
}

} // namespace

QCoro::Task<void> RequestLoggerInterceptor::onRequest(HttpRequest &request) {
    request.extra.insert(kSentAtKey, monotonicMs());
    // One arg call with several values fills the places in a single pass, so a "%1" inside a body
    // is not taken for a placeholder.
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
    m_logger->history().addRequest(recordOf(request, response.statusCode, QStringLiteral("ok")));
}

QCoro::Task<std::optional<HttpResponse>> RequestLoggerInterceptor::onError(const HttpError &error) {
    QString line = QStringLiteral("<-- error [%1] %2: %3")
                       .arg(httpErrorKindName(error.kind()), target(error.request()), error.message());
    if (error.response())
        line += QStringLiteral(" body: ") + LogRedactor::data(error.response()->data);
    m_logger->log(LogType::error, line);
    // Status 0 stands for a failure that brought no answer.
    m_logger->history().addRequest(recordOf(error.request(),
                                            error.response() ? error.response()->statusCode : 0,
                                            httpErrorKindName(error.kind())));
    co_return std::nullopt;
}
