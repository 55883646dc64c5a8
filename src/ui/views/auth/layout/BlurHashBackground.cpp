/*
 * Paints the plain colour first and then, at reduced opacity, either the placeholder colour or the
 * decoded picture scaled to the widget. Decoding waits for the event loop and ends in update(),
 * which asks for the repaint.
 */
#include "ui/views/auth/layout/BlurHashBackground.h"

#include "core/utils/BlurHash.h"
#include "ui/views/auth/layout/AuthLayoutMetrics.h"

#include <QPainter>
#include <QTimer>

BlurHashBackground::BlurHashBackground(const QString &hash, QWidget *parent)
    : QWidget(parent)
    , m_hash(hash) {
    // The placeholder shows on the first paint; the picture follows.
    QTimer::singleShot(0, this, &BlurHashBackground::decode);
}

void BlurHashBackground::decode() {
    m_decoded = true;
    const int size = AuthLayoutMetrics::kPictureSize;
    if (const auto pixels = BlurHash::decode(m_hash, size, size)) {
        // This QImage only borrows the bytes of pixels, at 32 * 3 = 96 per row, so copy() has to
        // run before pixels goes out of scope.
        m_picture = QImage(reinterpret_cast<const uchar *>(pixels->constData()), size, size, size * 3,
                           QImage::Format_RGB888)
                        .copy();
    }
    update();
}

void BlurHashBackground::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AuthLayoutMetrics::kPageBackground));
    painter.setOpacity(AuthLayoutMetrics::kPictureOpacity);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor::fromRgba(AuthLayoutMetrics::kPlaceholderColor));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}
