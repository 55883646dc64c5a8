/*
 * Finds the picture to draw for an address without waiting: a loaded one is returned at once,
 * otherwise the fallback is returned while a network download runs. The end of a download is
 * announced by a signal, after which asking again finds the picture or settles on the fallback.
 */
#include "ui/kit/tables/TablePictureSource.h"

#include "ui/kit/feedback/NetworkImageCache.h"
#include "ui/kit/feedback/NetworkImageFetch.h"

#include <QHash>

namespace {

bool isNetwork(const QString &address) {
    return address.startsWith(QLatin1String("http"));
}

bool isAsset(const QString &address) {
    return address.startsWith(QLatin1String("assets"));
}

} // namespace

QImage TablePictureSource::asset(const QString &path) {
    // Bundled pictures are few; each is decoded once.
    static QHash<QString, QImage> decoded;
    if (path.isEmpty())
        return {};
    auto found = decoded.constFind(path);
    // A path that cannot be decoded is stored as a null image too, so it is not tried again.
    if (found == decoded.cend())
        found = decoded.insert(path, QImage(QStringLiteral(":/") + path));
    return *found;
}

QImage TablePictureSource::loaded(const QString &address) const {
    if (isNetwork(address))
        return NetworkImageCache::find(address).value_or(QImage());
    if (isAsset(address))
        return asset(address);
    return {};
}

TablePictureSource::Picture TablePictureSource::picture(const QString &address,
                                                        const QString &fallbackAsset) {
    if (auto image = loaded(address); !image.isNull())
        return {image, address};
    if (isNetwork(address) && !m_failed.contains(address))
        download(address);
    // The key is the fallback's own, so a drawing cached for it is not taken for the address's
    // picture later.
    return {asset(fallbackAsset), fallbackAsset};
}

void TablePictureSource::download(const QString &address) {
    if (m_downloading.contains(address))
        return;
    m_downloading.insert(address);
    // Shared with any other widget fetching the same address; the connection
    // ends with this source when its table goes first.
    auto *fetch = NetworkImageFetch::start(address);
    connect(fetch, &NetworkImageFetch::finished, this, [this, fetch, address] {
        // Both sets are updated before the signal, so a slot that asks for the picture again sees
        // the download as ended and does not restart a failed one.
        m_downloading.remove(address);
        if (!fetch->succeeded())
            m_failed.insert(address);
        Q_EMIT arrived(address);
    });
}
