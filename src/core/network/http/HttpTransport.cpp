/*
 * Carries out one HTTP exchange: it checks the address, builds the network request, waits for the
 * reply and turns it into an HttpResponse or an exception. A ReplyWatch follows the transfer and
 * records why it was stopped, so its verdicts are read before the reply's own error. A successful
 * download goes through a FileSink and is committed only after the completeness checks; other
 * bodies are decoded, large ones on a pool thread. Failed statuses are decoded too, then thrown
 * with their response attached.
 */
#include "core/network/http/HttpTransport.h"

#include "core/network/http/CancelToken.h"
#include "core/network/http/FileSink.h"
#include "core/network/http/HttpActivity.h"
#include "core/network/http/HttpBodyEncoder.h"
#include "core/network/http/JsonDepth.h"
#include "core/network/http/NetworkAccess.h"
#include "core/network/http/ReplyWatch.h"
#include "records/exceptions/FormatException.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// Deferred deletion is needed because perform() can be resumed from within the reply's own
// finished signal, where deleting the reply directly is not allowed.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const {
        if (reply)
            reply->deleteLater();
    }
};

// Parameters and case are ignored: "Application/Problem+JSON; charset=utf-8" is cut to
// "application/problem+json" and matches by its suffix. A missing type matches nothing.
bool isJsonContentType(const QByteArray &contentType) {
    const QByteArray type = contentType.split(';').constFirst().trimmed().toLower();
    return type == "application/json" || type.endsWith("+json") || type == "text/json";
}

// With success false this returns unreadable JSON as raw bytes instead of throwing, so that
// perform() can still report the status rather than a format error.
ResponseData decodeBody(const QByteArray &body, const QByteArray &contentType, ResponseType type,
                        bool success) {
    switch (type) {
    case ResponseType::bytes:
        return body;
    case ResponseType::plain:
        return QString::fromUtf8(body);
    case ResponseType::file:
        // A finished download has its content in the file, so no body is handed on; a failed one
        // keeps the server's text for the error.
        return success ? ResponseData{} : ResponseData{QString::fromUtf8(body)};
    case ResponseType::json:
        break;
    }
    // An empty or blank body is returned as text even when it is labelled JSON, since parse()
    // would throw on it.
    if (!isJsonContentType(contentType) || body.trimmed().isEmpty())
        return QString::fromUtf8(body);
    // Must come before parse(), so that a body nested too deep never reaches the parser.
    if (JsonDepth::exceeds(body)) {
        if (!success)
            return body;
        throw FormatException(
            QStringLiteral("The answer is nested more than %1 levels deep.").arg(JsonDepth::kMaxDepth));
    }
    try {
        return nlohmann::json::parse(body.cbegin(), body.cend());
    } catch (const nlohmann::json::exception &e) {
        if (!success)
            return body; // an unreadable error body is not a message to show
        throw FormatException(QStringLiteral("The answer is not valid JSON: ") + QString::fromUtf8(e.what()));
    }
}

// The decoded body, or the message of the format error that decoding met
// (carried as a value: it crosses from the worker thread).
struct Decoded {
    ResponseData data;
    std::optional<QString> formatError;
};

Decoded decodeCaught(const QByteArray &body, const QByteArray &contentType, ResponseType type, bool success) {
    try {
        return {decodeBody(body, contentType, type, success), std::nullopt};
    } catch (const FormatException &error) {
        return {ResponseData{}, error.message()};
    }
}

QCoro::Task<ResponseData> decode(QByteArray body, QByteArray contentType, ResponseType type, bool success) {
    Decoded decoded;
    if (body.size() > HttpTransport::kDecodeOffThreadBytes) {
        // Handed over by pointer: a future's result is copied out of it, and
        // copying (then freeing) a large document here would stall the window.
        auto promise = std::make_shared<QPromise<std::shared_ptr<Decoded>>>();
        // The promise is shared because QPromise can only be moved, while the pool stores the task
        // as a copyable std::function.
        QFuture<std::shared_ptr<Decoded>> worker = promise->future();
        promise->start();
        QThreadPool::globalInstance()->start([promise, body, contentType, type, success] {
            promise->addResult(std::make_shared<Decoded>(decodeCaught(body, contentType, type, success)));
            promise->finish();
        });
        const std::shared_ptr<Decoded> done = co_await worker;
        // Moves the document out of the object that the future still shares, which avoids a deep
        // copy.
        decoded = std::move(*done);
    } else {
        decoded = decodeCaught(body, contentType, type, success);
    }
    // Thrown on the awaiting side. It is not an HttpError, so HttpClient's error steps are not
    // asked and no retry follows from it.
    if (decoded.formatError)
        throw FormatException(*decoded.formatError);
    co_return std::move(decoded.data);
}

// The transfer's own stops: the answer grew past the cap, or the file could
// not be written.
void throwIfStopped(const ReplyWatch &watch, const HttpRequest &request) {
    if (watch.tooLarge())
        throw HttpError(HttpErrorKind::unknown,
                        QStringLiteral("The answer is larger than %1 MiB and was not read.")
                            .arg(HttpTransport::kMaxAnswerBytes / (1024 * 1024)),
                        request);
    if (!watch.sinkError().isEmpty())
        throw HttpError(HttpErrorKind::unknown, QStringLiteral("Cannot write the file: ") + watch.sinkError(),
                        request);
}

HttpHeaders responseHeaders(const QNetworkReply &reply) {
    HttpHeaders headers;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        headers.append(name, value);
    return headers;
}

// Call this only after the watch's own stops are ruled out: any aborted reply ends with
// OperationCanceledError, which is read here as a receive time-out.
HttpErrorKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return HttpErrorKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpErrorKind::connectionTimeout;
    case QNetworkReply::OperationCanceledError:
        // Only the manager's own transfer time-out cancels without us asking.
        return HttpErrorKind::receiveTimeout;
    default:
        return HttpErrorKind::unknown;
    }
}

// Kinds other than the two named read as receiving. A send time-out of 5000 gives "The request
// took longer than 5000 ms while sending the request."
QString timeoutMessage(HttpErrorKind kind, int limitMs) {
    const QString what = kind == HttpErrorKind::connectionTimeout ? QStringLiteral("connecting to the server")
                         : kind == HttpErrorKind::sendTimeout     ? QStringLiteral("sending the request")
                                                                  : QStringLiteral("receiving the answer");
    return QStringLiteral("The request took longer than %1 ms while %2.").arg(limitMs).arg(what);
}

} // namespace

QCoro::Task<HttpResponse> HttpTransport::perform(HttpRequest request) {
    const QUrl url = request.url();
    // The false at the end of this error, as in the other throws before sending, says that the
    // request did not reach the server.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        throw HttpError(HttpErrorKind::unknown,
                        QStringLiteral("Invalid request address: ") + url.toDisplayString(), request,
                        std::nullopt, false);
    if (HttpActivity::isStopped(request.cancelToken))
        throw HttpError(HttpErrorKind::cancel, QStringLiteral("The request was cancelled."), request,
                        std::nullopt, false);

    const EncodedBody encoded = HttpBodyEncoder::encode(request.body);
    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect to another scheme, host or port ends the reply with InsecureRedirectError, which
    // is turned into a message of its own below.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::SameOriginRedirectPolicy);
    // A safety net behind our own phase time-outs, which always fire first.
    const auto &t = request.timeout;
    // Limits of 5000, 10000 and 30000 ms give 31000 ms, one second past the longest phase.
    networkRequest.setTransferTimeout(std::max({t.connectMs, t.sendMs, t.receiveMs}) + 1000);
    // setRawHeader() replaces an earlier value, so of two entries with the same name the last one
    // is sent.
    for (const auto &[name, value] : request.headers.entries())
        networkRequest.setRawHeader(name, value);
    // A content type given by the caller wins over the one that the body kind implies.
    if (!encoded.contentType.isEmpty() && !request.headers.contains("content-type"))
        networkRequest.setRawHeader("Content-Type", encoded.contentType);

    std::unique_ptr<FileSink> sink;
    // Opened before anything is sent, so an unwritable path costs no request. If a later step
    // throws, the sink's destructor drops the temporary file.
    if (request.responseType == ResponseType::file) {
        sink = std::make_unique<FileSink>();
        const QString path = request.downloadPath;
        const std::optional<QString> refused = co_await sink->open(path);
        if (refused)
            throw HttpError(
                HttpErrorKind::unknown,
                QStringLiteral("Cannot write the file %1: %2").arg(request.downloadPath, *refused), request,
                std::nullopt, false);
    }

    auto &manager = NetworkAccess::manager();
    // Only a GET without a body takes the plain call; a GET with one needs sendCustomRequest() to
    // carry it.
    const bool bodyless = encoded.bytes.isEmpty() && request.method == "GET";
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        bodyless ? manager.get(networkRequest)
                 : manager.sendCustomRequest(networkRequest, request.method, encoded.bytes));
    // Declared after the sink and the reply, whose bare pointers it is given, so it is destroyed
    // before both.
    ReplyWatch watch(reply.get(), request, sink.get(), kMaxAnswerBytes);

    co_await reply.get();

    if (watch.cancelled())
        throw HttpError(HttpErrorKind::cancel, QStringLiteral("The request was cancelled."), request);
    // The last argument tells whether the server may have seen the request. It is false only for a
    // connection time-out with nothing sent; a send or receive time-out gives true.
    if (const auto kind = watch.timedOut())
        throw HttpError(*kind, timeoutMessage(*kind, watch.phaseLimitMs()), request, std::nullopt,
                        *kind != HttpErrorKind::connectionTimeout || watch.sentSomething());
    throwIfStopped(watch, request);

    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError)
        throw HttpError(
            HttpErrorKind::unknown,
            QStringLiteral("The server redirected the request elsewhere; the redirect was not followed."),
            request);

    // No status means that no HTTP answer arrived, so the transport error is all there is to
    // report.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // Only a refused connection or an unknown host, with nothing sent, counts as not reached.
        // A connection closed by the remote host counts as reached even then, because the server
        // may have acted on the request.
        const bool reached = watch.sentSomething() || (error != QNetworkReply::ConnectionRefusedError &&
                                                       error != QNetworkReply::HostNotFoundError);
        throw HttpError(kindOf(error), reply->errorString(), request, std::nullopt, reached);
    }

    HttpResponse response;
    response.statusCode = status.toInt();
    response.statusMessage =
        QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    response.headers = responseHeaders(*reply);
    response.realUrl = reply->url();
    // Qt reports an error for statuses such as 404 or 500 as well, so the reply's error is held
    // against a success status only; the others end as badResponse below. A 304 counts as a
    // failure here.
    const bool success = response.statusCode >= 200 && response.statusCode < 300;
    // A success status with a transport error means the connection broke
    // before the whole answer arrived: never hand on (or commit) a part.
    if (success && error != QNetworkReply::NoError)
        throw HttpError(kindOf(error), reply->errorString(), request, std::nullopt, true);
    // The body of a failed download is not committed to the file; it is decoded as the error's
    // text.
    const bool streaming = sink && success;
    // What arrived since the last piece is moved out piece by piece, the
    // event loop turning in between, rather than in one long copy.
    while (watch.takePiece()) {
        // A zero sleep returns to the event loop once. The request can be cancelled during that
        // turn, hence the check after it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (watch.cancelled())
            throw HttpError(HttpErrorKind::cancel, QStringLiteral("The request was cancelled."), request);
    }
    // Asked a second time because chunks are written on the worker thread, so a write may have
    // failed since the first check.
    throwIfStopped(watch, request);
    const QByteArray body = watch.takeHeld();
    // Some closed connections end a reply without an error; an answer
    // shorter than it announced is never handed on (or committed) as whole.
    const qint64 received = watch.streamedBytes() + body.size();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding =
        response.headers.value("content-encoding").value_or(QByteArray()).trimmed().toLower();
    // Qt unpacks a compressed body while Content-Length gives its packed size, so the two cannot
    // be compared.
    const bool compressed =
        !encoding.isEmpty() && encoding != "identity"; // the length counts compressed bytes
    // With 1000 bytes announced and 600 received this throws; without a Content-Length header the
    // check is skipped.
    if (success && announced.isValid() && !compressed && received < announced.toLongLong())
        throw HttpError(HttpErrorKind::connectionError,
                        QStringLiteral("The connection closed before the whole answer arrived."), request,
                        std::nullopt, true);
    if (streaming) {
        // Runs behind the writes still queued on the sink's single thread and also reports a
        // failure among them. Nothing appears under the final name before this succeeds.
        const std::optional<QString> refused = co_await sink->commit();
        if (refused)
            throw HttpError(HttpErrorKind::unknown, QStringLiteral("Cannot write the file: ") + *refused,
                            request, response);
    }
    const QByteArray contentType = response.headers.value("content-type").value_or(QByteArray());
    response.data = co_await decode(body, contentType, request.responseType, success);
    // Status 404 with the reason "Not Found" gives "The request failed with status 404 (Not
    // Found)." The message is built first because the response is then moved into the error, where
    // HttpModule reads its status and body.
    if (!success) {
        QString message = QStringLiteral("The request failed with status %1").arg(response.statusCode);
        if (!response.statusMessage.isEmpty())
            message += QStringLiteral(" (%1)").arg(response.statusMessage);
        throw HttpError(HttpErrorKind::badResponse, message + u'.', request, std::move(response));
    }
    co_return response;
}
