#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>

class QNetworkReply;

// One download of a network picture, shared by every widget that asks for the
// same address while it runs. The decoded picture goes into NetworkImageCache
// before finished is emitted; the fetch then deletes itself.
class NetworkImageFetch : public QObject {
    Q_OBJECT
public:
    // The running fetch of the address, or a new one.
    static NetworkImageFetch *start(const QString &address);

    const QImage &image() const { return m_image; }
    bool succeeded() const { return !m_image.isNull(); }

Q_SIGNALS:
    void bytesArrived();
    void finished();

private:
    explicit NetworkImageFetch(const QString &address);
    void onFinished();

    static QHash<QString, QPointer<NetworkImageFetch>> &running();

    QString m_address;
    QNetworkReply *m_reply = nullptr;
    QImage m_image;
};
