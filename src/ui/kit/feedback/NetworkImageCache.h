#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Decoded network pictures kept in memory by address, bounded by their size,
// so that a picture shown in many rows or pages is fetched once.
class NetworkImageCache {
public:
    static std::optional<QImage> find(const QString &address);
    static void insert(const QString &address, const QImage &image);
    static void clear();
};
