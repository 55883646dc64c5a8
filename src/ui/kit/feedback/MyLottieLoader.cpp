/*
 * Plays a vector animation by rendering one frame at a time into m_image. The constructor loads
 * the data and renders frame 0; while the widget is visible the timer calls showFrame, which
 * advances m_frame, renders it and requests a repaint. paintEvent only copies the finished image,
 * so a change of opacity needs no new rendering. If the resource cannot be loaded, the image stays
 * transparent and the timer never starts.
 */
#include "ui/kit/feedback/MyLottieLoader.h"

#include "core/services/Translator.h"

#include <rlottie.h>

#include <QFile>
#include <QPainter>
#include <QTimerEvent>

MyLottieLoader::MyLottieLoader(QSize size, const QString &resource, QWidget *parent)
    : QWidget(parent)
    , m_size(size) {
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(Translator::translate(QStringLiteral("loading")));
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly)) {
        // No model cache: rlottie never empties it.
        m_animation =
            rlottie::Animation::loadFromData(file.readAll().toStdString(), resource.toStdString(), "", false);
    }
    if (m_animation && m_animation->frameRate() > 0)
        m_frameMs = qMax(1, qRound(1000.0 / m_animation->frameRate()));
    // Allocated in physical pixels for a sharp picture: a size of 100 at a ratio of 2 gives 200
    // pixels a side, still drawn as 100.
    m_image = QImage(size * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(devicePixelRatioF());
    renderFrame();
}

// Defined here because the header only forward-declares rlottie::Animation, and unique_ptr needs
// the complete type to delete it.
MyLottieLoader::~MyLottieLoader() = default;

int MyLottieLoader::frameCount() const {
    return m_animation ? int(m_animation->totalFrame()) : 0;
}

void MyLottieLoader::renderFrame() {
    m_image.fill(Qt::transparent);
    if (!m_animation)
        return;
    // The surface wraps the pixels of m_image itself, so rendering writes straight into it without
    // a copy.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(m_image.bits()), size_t(m_image.width()),
                             size_t(m_image.height()), size_t(m_image.bytesPerLine()));
    m_animation->renderSync(size_t(m_frame), surface);
}

void MyLottieLoader::showFrame(int frame) {
    // Wraps at the end, so after frame 59 of 60 comes 0; an empty animation avoids a division by
    // zero.
    m_frame = frameCount() > 0 ? frame % frameCount() : 0;
    renderFrame();
    update();
}

void MyLottieLoader::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void MyLottieLoader::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_animation)
        m_timer.start(m_frameMs, this);
}

void MyLottieLoader::hideEvent(QHideEvent *event) {
    m_timer.stop();
    QWidget::hideEvent(event);
}

void MyLottieLoader::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    showFrame(m_frame + 1);
}

void MyLottieLoader::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawImage(QPoint(0, 0), m_image);
}
