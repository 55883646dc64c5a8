#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Decodes a BlurHash text into a small picture. Widget-free: the pixels come
// back as tightly packed 8-bit RGB rows, which the interface wraps in an image.
class BlurHash {
public:
    // width * height * 3 bytes, or nothing when the text is not a valid hash.
    // punch > 1 strengthens the colours.
    static std::optional<QByteArray> decode(const QString &hash, int width, int height, double punch = 1.0);
};
