#pragma once

#include "core/log/Log.h"
#include "core/network/http/HttpClient.h"

#include <QCoroTask>

#include <functional>
#include <memory>

// The kind of answer body a caller expects.
enum class Expect { map, list, any };

struct PostOptions {
    bool canParseResponse = true;
    HttpHeaders headers;
    QueryParams query;
    // Replaces the client's receive time-out for this request only.
    std::optional<int> receiveTimeoutMs;
    ResponseType responseType = ResponseType::json;
    QString downloadPath;
    Expect expect = Expect::map;
    std::shared_ptr<CancelToken> cancelToken;
};

struct PutOptions {
    bool canParseResponse = true;
    HttpHeaders headers;
    QueryParams query;
    Expect expect = Expect::map;
};

// Sends one request through its client, waits for it, checks and reshapes
// the answer, and turns every failure into AppException (or the time-out
// error), running the session-end action on a 401 answer.
class HttpModule : public std::enable_shared_from_this<HttpModule> {
public:
    using EndSession = std::function<void(bool isPrompted)>;

    HttpModule(std::shared_ptr<HttpClient> client, std::shared_ptr<Log> log, EndSession onEndSession = {});
    virtual ~HttpModule() = default;

    QCoro::Task<nlohmann::json> get(QString path, HttpHeaders headers = {}, QueryParams param = {},
                                    Expect expect = Expect::map);
    QCoro::Task<nlohmann::json> post(QString path, HttpBody body = {}, PostOptions options = {});
    QCoro::Task<nlohmann::json> put(QString path, HttpBody data = {}, PutOptions options = {});

    // Checks the answer against the expected kind and adds the "token" entry
    // from an authorization header to a map body.
    nlohmann::json responseParser(HttpResponse response, Expect expect) const;

    const std::shared_ptr<HttpClient> &client() const { return m_client; }
    const std::shared_ptr<Log> &log() const { return m_log; }

    // Every request of this module carries the token, unless its options
    // give one of their own (a download's). Set on the module copies that
    // RequestScope::bind makes for an owner.
    void setCancelToken(std::shared_ptr<CancelToken> token) { m_cancelToken = std::move(token); }
    const std::shared_ptr<CancelToken> &cancelToken() const { return m_cancelToken; }

private:
    QCoro::Task<nlohmann::json> safeCallApi(HttpRequest request, bool canParseResponse, Expect expect);

    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<Log> m_log;
    EndSession m_onEndSession;
    std::shared_ptr<CancelToken> m_cancelToken;
};
