/*
 * Holds decoded images in one process-wide QCache, which drops the least recently used ones when
 * the total cost passes the limit.
 */
#include "ui/kit/feedback/NetworkImageCache.h"

#include <QCache>

namespace {
// Cost in kilobytes; 64 MB of decoded pictures.
constexpr qsizetype maxCostKb = 64 * 1024;

QCache<QString, QImage> &cache() {
    static QCache<QString, QImage> images(maxCostKb);
    return images;
}
} // namespace

std::optional<QImage> NetworkImageCache::find(const QString &address) {
    if (const QImage *image = cache().object(address))
        return *image;
    return std::nullopt;
}

void NetworkImageCache::insert(const QString &address, const QImage &image) {
    // Images under 1 KB would cost 0 and escape the limit, so each costs at least 1.
    cache().insert(address, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

void NetworkImageCache::clear() {
    cache().clear();
}
