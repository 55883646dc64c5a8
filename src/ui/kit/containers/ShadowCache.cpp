/*
 * Serves shadows from a table keyed by size, radii and colour, and renders one only when its key
 * is absent. Rendering draws the rounded box as an alpha mask, blurs the mask and then colours it.
 * The table and the render count are process-wide statics without a lock, so calls belong on the
 * GUI thread, as QPixmap itself does.
 */
#include "ui/kit/containers/ShadowCache.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {

// The three radii are stored in eighths of a pixel. Corner radii of 4.0 and 4.06 both round to 32
// and share the pixmap rendered for whichever came first.
struct Key {
    QSize size;
    int radius, blur, spread;
    QRgb color;
    bool operator==(const Key &) const = default;
};

size_t qHash(const Key &key, size_t seed = 0) {
    return qHashMulti(seed, key.size.width(), key.size.height(), key.radius, key.blur, key.spread, key.color);
}

// Sizes are bounded by window sizes, so a small cap keeps memory in check
// while every card size of a page stays cached.
constexpr int maxEntries = 256;

QHash<Key, QPixmap> &cache() {
    static QHash<Key, QPixmap> entries;
    return entries;
}

int &renders() {
    static int count = 0;
    return count;
}

// One horizontal or vertical running-sum pass over an 8-bit alpha image.
void boxBlurPass(std::vector<int> &pixels, int width, int height, int radius, bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int window = 2 * radius + 1;
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        // Maps position i of the current line to the pixel buffer, so the same loop handles rows
        // and columns.
        auto at = [&](int i) -> int & { return horizontal ? pixels[l * width + i] : pixels[i * width + l]; };
        // Results are written back in place, so the sum has to read from a copy; otherwise
        // averaged values would be averaged again.
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        int sum = 0;
        // Starts with the window centred on position 0. Positions outside the line count as zero
        // while the divisor stays the full window, so alpha fades out at the image edges.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            at(i) = sum / window;
            const int out = i - radius;
            const int in = i + radius + 1;
            // Slides the window by one step. With radius 1, after position 4 it drops 3 and adds
            // 6, leaving 4 to 6 for position 5. The cost per pixel thus doesn't grow with the
            // radius.
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

// Three box passes approximate a Gaussian of the given sigma.
void gaussianBlur(QImage &alpha, qreal sigma) {
    if (sigma <= 0)
        return;
    // Box width w with three passes: w = sqrt(12 sigma^2 / 3 + 1).
    const int radius = qMax(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    const int width = alpha.width();
    const int height = alpha.height();
    std::vector<int> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar *row = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = row[x];
    }
    // For sigma 2 the radius is (sqrt(17) - 1) / 2 = 1.56, rounded to 2: a window of 5 pixels, and
    // a reach of 6 pixels after three passes.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(pixels, width, height, radius, true);
        boxBlurPass(pixels, width, height, radius, false);
    }
    for (int y = 0; y < height; ++y) {
        uchar *row = alpha.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = uchar(pixels[y * width + x]);
    }
}

QPixmap render(QSize boxSize, qreal cornerRadius, qreal blurRadius, qreal spreadRadius, const QColor &color) {
    const int margin = ShadowCache::marginFor(blurRadius, spreadRadius);
    const QSize full = boxSize + QSize(2 * margin, 2 * margin);
    QImage alpha(full, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF box = QRectF(QPointF(margin, margin), QSizeF(boxSize))
                               .adjusted(-spreadRadius, -spreadRadius, spreadRadius, spreadRadius);
        // The corner radius grows with the box, so the widened outline stays parallel to the
        // original one.
        path.addRoundedRect(box, cornerRadius + spreadRadius, cornerRadius + spreadRadius);
        painter.fillPath(path, Qt::black);
    }
    // A blur radius r corresponds to sigma = r * 0.57735 + 0.5.
    gaussianBlur(alpha, blurRadius * 0.57735 + 0.5);

    QImage shadow(full, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.drawImage(0, 0, alpha);
    // SourceIn keeps the fill colour only where the mask has alpha, scaled by it, so the black
    // used for the mask doesn't show.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shadow.rect(), color);
    // The painter must release the image before it is moved into the pixmap.
    painter.end();
    ++renders();
    return QPixmap::fromImage(std::move(shadow));
}

} // namespace

int ShadowCache::marginFor(qreal blurRadius, qreal spreadRadius) {
    // Render and callers must use the same margin, or the shadow would be drawn out of place. A
    // blur of 1 and a spread of 0.0625 give ceil(2.0625) + 1 = 4 pixels on each side.
    return int(std::ceil(2 * blurRadius + spreadRadius)) + 1;
}

QPixmap ShadowCache::shadow(QSize boxSize, qreal cornerRadius, qreal blurRadius, qreal spreadRadius,
                            const QColor &color) {
    if (boxSize.isEmpty())
        return {};
    // Radii are kept in 1/8 pixel steps so that equal shadows share one entry.
    const Key key{boxSize, int(std::lround(cornerRadius * 8)), int(std::lround(blurRadius * 8)),
                  int(std::lround(spreadRadius * 8)), color.rgba()};
    auto &entries = cache();
    if (entries.contains(key))
        return entries.value(key);
    // A full table is emptied as a whole. Pixmaps handed out earlier stay valid, because QPixmap
    // shares its data by reference count.
    if (entries.size() >= maxEntries)
        entries.clear();
    const QPixmap pixmap = render(boxSize, cornerRadius, blurRadius, spreadRadius, color);
    entries.insert(key, pixmap);
    return pixmap;
}

// Clearing the cache doesn't reset this count.
int ShadowCache::renderCount() {
    return renders();
}

void ShadowCache::clear() {
    cache().clear();
}
