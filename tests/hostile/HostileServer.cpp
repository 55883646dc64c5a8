/*
 * Speaks just enough HTTP/1.1 over plain loopback sockets to feed a client raw answers. Incoming
 * bytes gather in a buffer per socket until a whole request is there, the responder turns it into
 * a Wire, and the Wire's bytes go out unchanged, followed by its chosen ending. Without a
 * responder the answer is a plain 404. A connection serves further requests only as long as its
 * answers end in keepOpen.
 */
#include "HostileServer.h"

#include <QTcpSocket>
#include <QTimer>

QByteArray HostileServer::Request::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HostileServer::HostileServer(QObject *parent)
    : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &HostileServer::onNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

HostileServer::~HostileServer() {
    // Sockets taken from the server are its children. Their signals are cut first, because abort()
    // can emit disconnected at once and the handler would then change m_buffers during teardown.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        socket->disconnect(this);
        socket->abort();
    }
}

QString HostileServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QByteArray HostileServer::answer(int status, const QByteArray &reason,
                                 const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body,
                                 const std::optional<QByteArray> &length, bool close) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    // A length that is present but empty means the body's real size; only nullopt leaves the
    // header out.
    if (length)
        out += "Content-Length: " + (length->isEmpty() ? QByteArray::number(body.size()) : *length) + "\r\n";
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    return out + "\r\n" + body;
}

void HostileServer::onNewConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void HostileServer::onReadyRead(QTcpSocket *socket) {
    if (socket->property("hostile.answered").toBool()) {
        socket->readAll(); // the connection is being closed, reset or left stalled
        return;
    }
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // One read may hold several requests, so the loop handles each complete one and leaves an
    // unfinished rest in the buffer.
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
        // The 4 is the blank line: a head ending at 50 with a length of 10 needs 64 bytes. Until
        // they are there nothing is removed, and the next read parses the head again.
        if (buffer.size() < headerEnd + 4 + contentLength)
            return;
        request.body = buffer.mid(headerEnd + 4, contentLength);
        buffer.remove(0, headerEnd + 4 + contentLength);
        ++m_requestCount;
        const Wire wire = m_responder ? m_responder(request) : Wire{answer(404, "Not Found", {}, {})};
        // The socket may be deleted before the delay is over; the guard is then null and nothing
        // is sent.
        QPointer<QTcpSocket> guard(socket);
        if (wire.delayMs > 0) {
            QTimer::singleShot(wire.delayMs, this, [this, guard, wire] {
                if (guard)
                    send(guard, wire);
            });
        } else {
            send(socket, wire);
        }
        // Marked even while the send is still delayed, so later bytes are discarded. The return
        // matters too: abort() may already have removed the buffer that the reference points to.
        if (wire.end != End::keepOpen) {
            socket->setProperty("hostile.answered", true);
            return;
        }
    }
}

void HostileServer::send(QTcpSocket *socket, const Wire &wire) {
    socket->write(wire.bytes);
    switch (wire.end) {
    case End::close:
        socket->disconnectFromHost();
        break;
    case End::reset:
        // Lets the bytes go out first, so the reset lands after them.
        socket->flush();
        socket->abort();
        break;
    case End::keepOpen:
    case End::stall:
        break;
    }
}
