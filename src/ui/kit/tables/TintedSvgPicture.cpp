/*
 * Draws an SVG in a single colour, scaled to fit and centred in the widget, and keeps the rendered
 * pixmap until the size in device pixels or the colour changes.
 */
#include "ui/kit/tables/TintedSvgPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

TintedSvgPicture::TintedSvgPicture(QString path, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_path(std::move(path))
    , m_color(color) {}

void TintedSvgPicture::setColor(QColor color) {
    m_color = color;
    // The paint step compares sizes only, so a new colour needs the old pixmap dropped.
    m_rendered = {};
    update();
}

bool TintedSvgPicture::isLoaded() const {
    return QSvgRenderer(m_path).isValid();
}

void TintedSvgPicture::paintEvent(QPaintEvent *event) {
    Q_UNUSED(event);
    const auto ratio = devicePixelRatioF();
    // A 24 by 24 widget at ratio 1.5 renders 36 by 36 pixels.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != pixels) {
        QSvgRenderer renderer(m_path);
        if (!renderer.isValid())
            return;
        QPixmap picture(pixels);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        auto target = QRectF(QPointF(), QSizeF(renderer.defaultSize()).scaled(pixels, Qt::KeepAspectRatio));
        target.moveCenter(QRectF(picture.rect()).center());
        renderer.render(&painter, target);
        // SourceIn keeps the drawing's alpha and replaces its colours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(picture.rect(), m_color);
        painter.end();
        picture.setDevicePixelRatio(ratio);
        m_rendered = picture;
    }
    QPainter(this).drawPixmap(0, 0, m_rendered);
}
