/*
 * Builds GET, POST and PUT requests from the client's defaults and passes them all to
 * safeCallApi(), which sends them and shapes the outcome. A good answer becomes JSON, either
 * checked by responseParser() or wrapped unchecked under "response". Failures are logged and
 * rethrown as the few exception types that callers handle, and a 401 also runs the session-end
 * action before its exception leaves.
 */
#include "core/network/http/HttpModule.h"

#include "core/log/LogRedactor.h"
#include "core/network/http/ServerMessage.h"
#include "records/exceptions/AppException.h"
#include "records/exceptions/FormatException.h"
#include "records/exceptions/TimeoutException.h"

namespace {

// Moves the decoded body out of the answer (answers can be large).
nlohmann::json takeJson(ResponseData &data) {
    // An absent body becomes JSON null, which passes neither Expect::map nor Expect::list, so a
    // call that expects no body needs Expect::any or canParseResponse set to false. Text becomes a
    // JSON string without being parsed, and raw bytes become a binary value.
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(nlohmann::json &value) const { return std::move(value); }
        nlohmann::json operator()(QString &text) const { return text.toStdString(); }
        nlohmann::json operator()(QByteArray &bytes) const {
            return nlohmann::json::binary(std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend()));
        }
    };
    return std::visit(Visitor{}, data);
}

} // namespace

HttpModule::HttpModule(std::shared_ptr<HttpClient> client, std::shared_ptr<Log> log, EndSession onEndSession)
    : m_client(std::move(client))
    , m_log(std::move(log))
    , m_onEndSession(std::move(onEndSession)) {}

QCoro::Task<nlohmann::json> HttpModule::get(QString path, HttpHeaders headers, QueryParams param,
                                            Expect expect) {
    HttpRequest request = m_client->newRequest("GET", path);
    request.headers = std::move(headers);
    request.query = std::move(param);
    request.cancelToken = m_cancelToken;
    co_return co_await safeCallApi(std::move(request), true, expect);
}

QCoro::Task<nlohmann::json> HttpModule::post(QString path, HttpBody body, PostOptions options) {
    HttpRequest request = m_client->newRequest("POST", path);
    request.body = std::move(body);
    request.headers = std::move(options.headers);
    request.query = std::move(options.query);
    request.responseType = options.responseType;
    request.downloadPath = options.downloadPath;
    // One token per request: with a token of its own in the options, the request no longer follows
    // the module's token.
    request.cancelToken = options.cancelToken ? options.cancelToken : m_cancelToken;
    // Changes only the copy of the time-outs that newRequest() put into this request; the client's
    // setting stays as it is.
    if (options.receiveTimeoutMs)
        request.timeout.receiveMs = *options.receiveTimeoutMs;
    co_return co_await safeCallApi(std::move(request), options.canParseResponse, options.expect);
}

QCoro::Task<nlohmann::json> HttpModule::put(QString path, HttpBody data, PutOptions options) {
    HttpRequest request = m_client->newRequest("PUT", path);
    request.body = std::move(data);
    request.headers = std::move(options.headers);
    request.query = std::move(options.query);
    request.cancelToken = m_cancelToken;
    co_return co_await safeCallApi(std::move(request), options.canParseResponse, options.expect);
}

QCoro::Task<nlohmann::json> HttpModule::safeCallApi(HttpRequest request, bool canParseResponse,
                                                    Expect expect) {
    // Keeps the module alive across the suspension below, as the log and the session-end action
    // are used after it.
    const auto self = shared_from_this();
    try {
        HttpResponse response = co_await m_client->send(std::move(request));
        if (canParseResponse)
            co_return responseParser(std::move(response), expect);
        // No check of the kind here: a text answer "ok" comes back as {"response": "ok"}.
        nlohmann::json wrapped = nlohmann::json::object();
        wrapped["response"] = takeJson(response.data);
        co_return wrapped;
    } catch (const HttpError &error) {
        // A request its owner dropped (a page that left) is no fault.
        const LogType level = error.kind() == HttpErrorKind::cancel ? LogType::debug : LogType::fatal;
        // The address without its secrets: the one-time code travels in a query.
        m_log->console(QStringLiteral("HttpError [%1] on %2")
                           .arg(httpErrorKindName(error.kind()), LogRedactor::url(error.request().url())),
                       level);
        m_log->console(error.message(), level);
        // What is thrown inside this handler leaves the function directly; the handlers further
        // down belong to the same try block and do not catch it.
        switch (error.kind()) {
        case HttpErrorKind::connectionTimeout:
        case HttpErrorKind::sendTimeout:
        case HttpErrorKind::receiveTimeout:
            throw TimeoutException(error.message());
        default:
            break;
        }
        const auto &response = error.response();
        // The session-end action runs before the throw, so it has returned by the time the caller
        // sees the exception.
        if (response && response->statusCode == 401) {
            if (m_onEndSession)
                m_onEndSession(true);
            throw AppException(QStringLiteral("Unauthorized access"));
        }
        const QString clientMessage =
            error.message().isEmpty() ? QStringLiteral("Network Error") : error.message();
        // Only a text body can hold a message to show. An error answer that was parsed as JSON
        // falls back to the client's message, such as "The request failed with status 500
        // (Internal Server Error)."
        if (!response || !std::holds_alternative<QString>(response->data))
            throw AppException(clientMessage);
        // A page or a trace instead of a message: the status says enough.
        throw AppException(ServerMessage::shown(std::get<QString>(response->data)).value_or(clientMessage));
    } catch (const FormatException &error) {
        // Reached both from responseParser() and from the transport's decoding, whose
        // FormatException passes through HttpClient::send() uncaught. The detail goes to the log
        // and the caller gets a fixed text.
        m_log->console(QStringLiteral("FormatException: ") + error.message(), LogType::fatal);
        throw AppException(QStringLiteral("There is something wrong while trying to parse the data!"));
    } catch (const std::exception &error) {
        m_log->console(QStringLiteral("Exception: ") + QString::fromUtf8(error.what()), LogType::fatal);
        throw AppException(QStringLiteral("There is something wrong!"));
    }
}

nlohmann::json HttpModule::responseParser(HttpResponse response, Expect expect) const {
    try {
        nlohmann::json body = takeJson(response.data);
        // Expect::any accepts everything, null included. With Expect::map a body of [1, 2] fails,
        // and the message reads "expected a map, got array".
        const bool matches = expect == Expect::any || (expect == Expect::map && body.is_object()) ||
                             (expect == Expect::list && body.is_array());
        if (!matches)
            throw FormatException(
                QStringLiteral("expected %1, got %2")
                    .arg(expect == Expect::map ? QStringLiteral("a map") : QStringLiteral("a list"),
                         QString::fromLatin1(body.type_name())));
        // Replaces a "token" entry that the body already has. The object test matters because
        // indexing a JSON array or string by key throws.
        if (const auto token = response.headers.value("authorization"); token && body.is_object())
            body["token"] = token->toStdString();
        return body;
    } catch (const std::exception &error) {
        m_log->console(QString::fromUtf8(error.what()), LogType::fatal);
        // LogRedactor::url() is applied here too, as the final address can carry the same query as
        // the request.
        m_log->console(QStringLiteral("Response format isn't as expected | ") +
                           LogRedactor::url(response.realUrl),
                       LogType::fatal);
        throw FormatException(QStringLiteral("Response format is not as expected"));
    }
}
