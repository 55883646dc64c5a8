#include "core/network/http/HttpTypes.h"

#include <QUrlQuery>

bool isIdempotentRead(const QByteArray &method) {
    const QByteArray upper = method.toUpper();
    return upper == "GET" || upper == "HEAD" || upper == "OPTIONS";
}

HttpHeaders::HttpHeaders(std::initializer_list<QPair<QByteArray, QByteArray>> entries) {
    // Going through set means a repeated name keeps only its last value: "A" with 1 followed by
    // "a" with 2 leaves a single entry "A" with 2.
    for (const auto &[name, value] : entries)
        set(name, value);
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value) {
    for (auto &entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({name, value});
}

void HttpHeaders::remove(const QByteArray &name) {
    m_entries.removeIf(
        [&](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Returns the first match. A header that is present but empty gives an empty array, not nullopt.
std::optional<QByteArray> HttpHeaders::value(const QByteArray &name) const {
    for (const auto &entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

QUrl HttpRequest::url() const {
    QUrl target(path, QUrl::StrictMode);
    // A path that is already a full address is used as it is, and baseUrl is ignored.
    if (target.isRelative() || target.scheme().isEmpty()) {
        QString base = baseUrl;
        // Exactly one slash joins the two: a base ending in "/api//" and the path "v1" give
        // "/api/v1". An empty path leaves the base without its trailing slashes.
        while (base.endsWith(u'/'))
            base.chop(1);
        QString relative = path;
        if (!relative.isEmpty() && !relative.startsWith(u'/'))
            relative.prepend(u'/');
        target = QUrl(base + relative, QUrl::TolerantMode);
    }
    if (!query.isEmpty()) {
        // Values are encoded fully, so '&', '=', '+' and '#' in input stay data.
        QString encoded = target.query(QUrl::FullyEncoded);
        for (const auto &[key, value] : query) {
            if (!encoded.isEmpty())
                encoded += u'&';
            encoded += QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' +
                       QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
        target.setQuery(encoded, QUrl::StrictMode);
    }
    return target;
}

QString httpErrorKindName(HttpErrorKind kind) {
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::cancel:
        return QStringLiteral("cancel");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::unknown:
        return QStringLiteral("unknown");
    }
    // Reached only by a value outside the enumeration; without a default label, compilers can warn
    // when a new kind has no case.
    return {};
}

// m_what is built from the members because the message parameter has been moved from by then, so
// m_kind and m_message must be declared before it. A cancelled request reads "HttpError [cancel]:
// The request was cancelled."
HttpError::HttpError(HttpErrorKind kind, QString message, HttpRequest request,
                     std::optional<HttpResponse> response, bool mayHaveReachedServer)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_request(std::move(request))
    , m_response(std::move(response))
    , m_mayHaveReachedServer(mayHaveReachedServer)
    , m_what(("HttpError [" + httpErrorKindName(m_kind) + "]: " + m_message).toUtf8()) {}
