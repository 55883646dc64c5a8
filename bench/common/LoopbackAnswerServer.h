/*
 * Passes an Answer from the caller's thread to the server's thread through Shared, under its
 * mutex. The Server lives on m_thread, so its sockets' signals are handled there, and the
 * constructor and destructor reach it with blocking calls. For each connection the request is
 * gathered until headers and body are complete; then the current answer is picked once and pump
 * feeds it to the socket as the socket drains, closing the connection at the end.
 */
#pragma once

// A loopback HTTP server on a thread of its own that answers every request
// with one answer, written as fast as the socket takes it. Only the client's
// work lands on the thread a bench measures.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

class LoopbackAnswerServer {
public:
    // The benches fill this by position, so the order of the fields matters. The server writes
    // Content-Type, Connection and Content-Length itself; headers holds what comes in addition.
    struct Answer {
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    LoopbackAnswerServer() {
        m_thread.start();
        // Created without a parent, because an object with a parent cannot be moved to another
        // thread.
        m_server = new Server(m_shared);
        m_server->moveToThread(&m_thread);
        // Blocks until listen() has run, so url() can read the port once the constructor returns.
        // No port is named, so the system picks a free one.
        QMetaObject::invokeMethod(
            m_server, [server = m_server] { server->listen(QHostAddress::LocalHost); },
            Qt::BlockingQueuedConnection);
    }
    // The server and its child sockets are deleted on their own thread while its event loop still
    // runs. Only then is the loop told to quit, and wait() makes sure the thread has ended before
    // the QThread is destroyed.
    ~LoopbackAnswerServer() {
        QMetaObject::invokeMethod(
            m_server, [server = m_server] { delete server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    LoopbackAnswerServer(const LoopbackAnswerServer &) = delete;
    LoopbackAnswerServer &operator=(const LoopbackAnswerServer &) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()); }

    // The answer of the requests that start from now on.
    void setAnswer(Answer answer) {
        // Swaps a pointer to a constant answer. A request being answered holds its own reference,
        // so its body stays alive until it is sent.
        const QMutexLocker lock(&m_shared->mutex);
        m_shared->answer = std::make_shared<const Answer>(std::move(answer));
    }

private:
    static constexpr qint64 kChunkBytes = 256 * 1024;

    struct Shared {
        QMutex mutex;
        // Starts as an empty answer and not as null, so a request that comes before setAnswer()
        // gets a 200 with no body.
        std::shared_ptr<const Answer> answer = std::make_shared<const Answer>();
    };

    class Server : public QTcpServer {
    public:
        explicit Server(std::shared_ptr<Shared> shared)
            : m_shared(std::move(shared)) {}

    protected:
        void incomingConnection(qintptr descriptor) override {
            auto *socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
            auto request = std::make_shared<QByteArray>();
            // The inner pointer stays null until the request is complete. After that it keeps the
            // answer alive and marks the connection as already answered.
            auto sending = std::make_shared<std::shared_ptr<const Answer>>();
            auto sent = std::make_shared<qint64>(0);
            auto pump = [socket, sending, sent] {
                const QByteArray &body = (*sending)->body;
                // Tops the socket up while less than 1 MiB is waiting, so a 50 MB body is not
                // buffered in one go. A body of 600 KiB goes out as 256, 256 and 88 KiB.
                while (*sent < body.size() && socket->bytesToWrite() < 4 * kChunkBytes) {
                    const qint64 size = std::min<qint64>(kChunkBytes, body.size() - *sent);
                    socket->write(body.constData() + *sent, size);
                    *sent += size;
                }
                // With an empty body the headers are still waiting at the first call, so the close
                // comes from a later bytesWritten.
                if (*sent >= body.size() && socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            };
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request, sending, pump] {
                request->append(socket->readAll());
                const auto headerEnd = request->indexOf("\r\n\r\n");
                if (*sending || headerEnd < 0)
                    return;
                // Stays 0 without a Content-Length line; the request then counts as complete at
                // the blank line.
                qint64 length = 0;
                for (const QByteArray &line : request->left(headerEnd).split('\n')) {
                    // The name is matched in any case, and 15 is the length of "content-length:".
                    // trimmed() also drops the carriage return that splitting at the newline
                    // leaves.
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // The 4 is the blank line's own bytes: headers ending at 100 with a body of 20
                // need 124 bytes.
                if (request->size() < headerEnd + 4 + length)
                    return;
                {
                    const QMutexLocker lock(&m_shared->mutex);
                    *sending = m_shared->answer;
                }
                const Answer &answer = **sending;
                QByteArray head =
                    "HTTP/1.1 200 OK\r\nContent-Type: " + answer.contentType +
                    "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                    "\r\n";
                for (const auto &[name, value] : answer.headers)
                    head += name + ": " + value + "\r\n";
                socket->write(head + "\r\n");
                pump();
            });
            connect(socket, &QTcpSocket::bytesWritten, socket, [sending, pump] {
                if (*sending)
                    pump();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }

    private:
        std::shared_ptr<Shared> m_shared;
    };

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QThread m_thread;
    Server *m_server = nullptr;
};
