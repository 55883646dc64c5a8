#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request
// and answers as its script says (status, headers, body, delay, stall,
// reset).
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
        QByteArray path() const { return target.split('?').constFirst(); }
    };

    enum class Action { respond, stall, reset };

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
        Action action = Action::respond;
        // Announces this length instead of the body's own (for size caps).
        qint64 declaredLength = -1;
        // When above 0, the body goes out in pieces of this size, one every
        // chunkIntervalMs (a slow server).
        int chunkBytes = 0;
        int chunkIntervalMs = 0;

        static Reply json(const QByteArray &body, int status = 200) { return Reply{status, body}; }
        static Reply text(const QByteArray &body, int status) {
            return Reply{status, body, "text/plain; charset=utf-8"};
        }
    };

    using Script = std::function<Reply(const Request &)>;

    explicit ScriptedHttpServer(Script script = {}, QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    void setScript(Script script) { m_script = std::move(script); }
    QString url() const;
    quint16 port() const { return m_server.serverPort(); }
    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // A loopback address where nothing listens, so connections are refused.
    static QString refusingUrl();

Q_SIGNALS:
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Reply &reply);
    void trickle(QTcpSocket *socket, const Reply &reply);

    QTcpServer m_server;
    Script m_script;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
