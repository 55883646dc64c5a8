/*
 * Downloads and decodes one picture per address at a time. start returns the fetch already running
 * for an address or registers a new one in running(); onFinished takes it out again, stores a
 * decoded picture in the cache, tells the listeners and schedules its own deletion.
 */
#include "ui/kit/feedback/NetworkImageFetch.h"

#include "core/network/http/NetworkAccess.h"
#include "ui/kit/feedback/NetworkImageCache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

QHash<QString, QPointer<NetworkImageFetch>> &NetworkImageFetch::running() {
    static QHash<QString, QPointer<NetworkImageFetch>> fetches;
    return fetches;
}

NetworkImageFetch *NetworkImageFetch::start(const QString &address) {
    // An unknown address and a fetch already destroyed both give null here, so either leads to a
    // new download.
    if (NetworkImageFetch *fetch = running().value(address))
        return fetch;
    auto *fetch = new NetworkImageFetch(address);
    running().insert(address, fetch);
    return fetch;
}

NetworkImageFetch::NetworkImageFetch(const QString &address)
    : QObject(QCoreApplication::instance())
    , m_address(address)
    , m_reply(NetworkAccess::manager().get(QNetworkRequest(QUrl(address)))) {
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > 0)
            Q_EMIT bytesArrived();
    });
    connect(m_reply, &QNetworkReply::finished, this, &NetworkImageFetch::onFinished);
}

void NetworkImageFetch::onFinished() {
    // Inside the reply's finished signal: release it later, never here.
    m_reply->deleteLater();
    // Removed before finished is emitted, so a listener that calls start again gets a new fetch,
    // not this ending one.
    running().remove(m_address);
    QImage image;
    // A network error and undecodable data both leave m_image null, which succeeded reports as
    // failure.
    if (m_reply->error() == QNetworkReply::NoError && image.loadFromData(m_reply->readAll())) {
        m_image = image;
        NetworkImageCache::insert(m_address, image);
    }
    Q_EMIT finished();
    deleteLater();
}
