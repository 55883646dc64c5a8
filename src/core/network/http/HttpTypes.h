#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <variant>

class CancelToken;

// Header names compare without regard to case; the first name given is kept.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<QPair<QByteArray, QByteArray>> entries);

    void set(const QByteArray &name, const QByteArray &value);
    void remove(const QByteArray &name);
    std::optional<QByteArray> value(const QByteArray &name) const;
    bool contains(const QByteArray &name) const { return value(name).has_value(); }
    const QList<QPair<QByteArray, QByteArray>> &entries() const { return m_entries; }
    void append(const QByteArray &name, const QByteArray &value) { m_entries.append({name, value}); }

private:
    QList<QPair<QByteArray, QByteArray>> m_entries;
};

// Query parameters in the order given; values are percent-encoded when sent.
using QueryParams = QList<QPair<QString, QString>>;

// One part of a multipart form body.
struct MultipartPart {
    QByteArray name;
    QByteArray data;
    std::optional<QByteArray> fileName;
    std::optional<QByteArray> contentType;
};

struct MultipartBody {
    QList<MultipartPart> parts;
};

// Form fields sent as application/x-www-form-urlencoded.
struct FormFieldsBody {
    QList<QPair<QString, QString>> fields;
};

// A JSON body keeps its declared key order and its number kinds.
using HttpBody =
    std::variant<std::monostate, nlohmann::ordered_json, MultipartBody, FormFieldsBody, QByteArray>;

// How the answer body is delivered: decoded JSON (when the answer says it is
// JSON, text otherwise), text, raw bytes, or streamed into a file.
enum class ResponseType { json, plain, bytes, file };

struct HttpTimeout {
    int connectMs = 50000;
    int sendMs = 50000;
    int receiveMs = 50000;
};

struct HttpSetting {
    QString baseUrl;
    HttpTimeout timeout;
};

struct HttpRequest {
    QByteArray method = "GET";
    QString path;
    QString baseUrl;
    QueryParams query;
    HttpHeaders headers;
    HttpBody body;
    ResponseType responseType = ResponseType::json;
    // Target of a ResponseType::file answer: written beside it and renamed
    // into place only when the whole answer has arrived.
    QString downloadPath;
    HttpTimeout timeout;
    // Free-form data that travels with the request through the chain.
    QVariantMap extra;
    std::shared_ptr<CancelToken> cancelToken;

    // Base URL joined with the path (or the path when it is a full URL) and
    // the percent-encoded query.
    QUrl url() const;
};

// The decoded answer body.
using ResponseData = std::variant<std::monostate, nlohmann::json, QString, QByteArray>;

struct HttpResponse {
    int statusCode = 0;
    QString statusMessage;
    HttpHeaders headers;
    ResponseData data;
    QUrl realUrl;
};

enum class HttpErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badResponse,
    cancel,
    connectionError,
    unknown
};

QString httpErrorKindName(HttpErrorKind kind);

// GET, HEAD and OPTIONS: sending one again, or dropping one midway, changes
// nothing on the server.
bool isIdempotentRead(const QByteArray &method);

// A request that failed or an answer with an error status.
class HttpError : public std::exception {
public:
    HttpError(HttpErrorKind kind, QString message, HttpRequest request,
              std::optional<HttpResponse> response = {}, bool mayHaveReachedServer = true);

    HttpErrorKind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const HttpRequest &request() const { return m_request; }
    const std::optional<HttpResponse> &response() const { return m_response; }
    // False only when the request cannot have reached the server (refused,
    // host not found, connect time-out): then even a POST may be sent again.
    bool mayHaveReachedServer() const { return m_mayHaveReachedServer; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    HttpErrorKind m_kind;
    QString m_message;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    bool m_mayHaveReachedServer;
    QByteArray m_what;
};
