/*
 * Decodes a picture once, on construction, and paints it from memory, so resizing the widget never
 * reads the file again. The file picker's preview function is defined here too and returns this
 * widget.
 */
#include "ui/kit/dialogs/PickedImageView.h"

#include "core/config/helpers/FilePickerHelper.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

QImage readPreview(const QString &path, int maxSide) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is set before read(), so formats that can scale while decoding never build the full
    // picture: 4000x3000 becomes 640x480. A picture whose size is not known beforehand is read as
    // it is.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

PickedImageView::PickedImageView(const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_image(readPreview(path, kMaxSide)) {
    setAccessibleName(QFileInfo(path).fileName());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PickedImageView::paintEvent(QPaintEvent *) {
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 640x480 picture in a 240x240 area becomes 320x240 and starts at x = -40, so 40 pixels are
    // cut off at either side.
    const QSize covered = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
    painter.drawImage(target, m_image);
}

QWidget *FilePickerHelper::imageWidget(const PickedFile &file, QWidget *parent) {
    return new PickedImageView(file.file.filePath(), parent);
}
