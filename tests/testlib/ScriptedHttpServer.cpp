/*
 * Listens on a loopback port, collects what each client sends until a whole request is there,
 * records it and asks the script for a reply. onNewConnection wires up the sockets, onReadyRead
 * cuts requests out of the per-socket buffer in m_buffers, and answer writes the reply, handing
 * over to trickle when the body is to go out in pieces. It all runs on signals and timers, so a
 * test needs a running event loop to get an answer.
 */
#include "ScriptedHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

QByteArray ScriptedHttpServer::Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool ScriptedHttpServer::Request::hasHeader(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ScriptedHttpServer::ScriptedHttpServer(Script script, QObject *parent)
    : QObject(parent)
    , m_script(std::move(script)) {
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
    // Port 0 lets the system choose a free port, which url() and port() then report.
    m_server.listen(QHostAddress::LocalHost, 0);
}

// Members are destroyed in reverse order of declaration, so m_buffers goes before m_server and its
// child sockets. A socket still open at that point emits disconnected, whose handler would touch
// m_buffers.
ScriptedHttpServer::~ScriptedHttpServer() {
    // The sockets die with the listening server; they must not call back
    // into members that are already gone.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

QString ScriptedHttpServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString ScriptedHttpServer::refusingUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port has to be read before close(), since a server that is not listening reports 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void ScriptedHttpServer::onNewConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

// TCP may split a request or join several, so bytes pile up until the header block and the
// announced body are complete. With the blank line at offset 40 and Content-Length 10, nothing
// happens before 54 bytes have arrived.
void ScriptedHttpServer::onReadyRead(QTcpSocket *socket) {
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.constFirst().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype contentLength = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        if (buffer.size() < headerEnd + 4 + contentLength)
            return;
        request.body = buffer.mid(headerEnd + 4, contentLength);
        buffer.remove(0, headerEnd + 4 + contentLength);
        m_requests.append(request);
        // The request is already in m_requests when the script runs. Without a script the default
        // Reply goes out: status 200 with an empty body.
        const Reply reply = m_script ? m_script(request) : Reply{};
        Q_EMIT requestReceived();
        // A delayed reply can fall due after the client has left and its socket was deleted; the
        // QPointer is null by then and the reply is dropped.
        QPointer<QTcpSocket> guard(socket);
        auto send = [this, guard, reply] {
            if (guard)
                answer(guard, reply);
        };
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, this, send);
        else
            send();
    }
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const Reply &reply) {
    switch (reply.action) {
    // Nothing is written and the connection stays open, so the client waits until its own timeout.
    case Action::stall:
        return;
    case Action::reset:
        socket->abort();
        return;
    case Action::respond:
        break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    // With a 5-byte body and declaredLength 1000, the header announces 1000 but 5 bytes follow.
    // The connection is then left open below, so the client goes on waiting for the rest instead
    // of seeing an early close.
    const qint64 length = reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size();
    out += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    if (reply.chunkBytes > 0) {
        socket->write(out);
        trickle(socket, reply);
        return;
    }
    out += reply.body;
    socket->write(out);
    if (reply.declaredLength < 0)
        socket->disconnectFromHost();
}

void ScriptedHttpServer::trickle(QTcpSocket *socket, const Reply &reply) {
    // The timer belongs to the socket, so it stops when the client goes.
    auto *timer = new QTimer(socket);
    timer->setInterval(reply.chunkIntervalMs);
    // The counter is shared because a lambda that is not mutable cannot change its own copies. A
    // 10-byte body with chunkBytes 4 goes out as 4, 4 and 2 bytes; the counter then stands at 12,
    // which ends the timer.
    auto sent = std::make_shared<qint64>(0);
    connect(timer, &QTimer::timeout, socket,
            [socket, timer, sent, body = reply.body, chunk = reply.chunkBytes] {
                // Keeps at most a few pieces queued, so the pace is the timer's.
                if (socket->bytesToWrite() > 4 * chunk)
                    return;
                socket->write(body.mid(*sent, chunk));
                *sent += chunk;
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
    timer->start();
}
