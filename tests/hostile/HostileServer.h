#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

// An HTTP/1.1 server on 127.0.0.1 whose answers are raw bytes chosen per
// request: it can announce one length and send another, stop in the middle
// of a line, reset the connection or keep it open with bytes left over.
class HostileServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray path() const { return target.split('?').constFirst(); }
        QByteArray header(const QByteArray &name) const;
    };

    // What follows the bytes of an answer.
    enum class End {
        close,    // an orderly close
        keepOpen, // the connection stays for the next request
        reset,    // the connection is reset
        stall,    // nothing more, until the client gives up
    };

    struct Wire {
        QByteArray bytes;
        End end = End::close;
        int delayMs = 0;
    };

    using Responder = std::function<Wire(const Request &)>;

    explicit HostileServer(QObject *parent = nullptr);
    ~HostileServer() override;

    void setResponder(Responder responder) { m_responder = std::move(responder); }
    QString url() const;
    quint16 port() const { return m_server.serverPort(); }
    int requestCount() const { return m_requestCount; }

    // The bytes of a whole answer: status line, the headers given, a
    // Content-Length (the body's own unless `length` is given, none when
    // `length` is empty) and the body.
    static QByteArray answer(int status, const QByteArray &reason,
                             const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body,
                             const std::optional<QByteArray> &length = QByteArray(), bool close = true);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void send(QTcpSocket *socket, const Wire &wire);

    QTcpServer m_server;
    Responder m_responder;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_requestCount = 0;
};
