/*
 * Shows a picture cropped to a circle, taken from the network, the bundled assets or a
 * placeholder, and can open it enlarged. The constructor picks the source; assets and cached
 * pictures are set at once, while a download goes through fetch, which puts a loader on top and
 * waits for the shared NetworkImageFetch. That ends in showLoaded or showFailure, and both set
 * m_image and emit finished. Mouse and keyboard input meet in press.
 */
#include "ui/kit/feedback/PopUpImage.h"

#include "core/services/Translator.h"
#include "ui/kit/PressableAccessible.h"
#include "ui/kit/feedback/EnlargedImageDialog.h"
#include "ui/kit/feedback/MyLottieLoader.h"
#include "ui/kit/feedback/NetworkImageCache.h"
#include "ui/kit/feedback/NetworkImageFetch.h"
#include "ui/kit/theme/AppTheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PopUpImage::PopUpImage(const std::optional<QString> &address, int size,
                       const std::optional<QString> &placeholder, bool enlargeOnTap, QWidget *parent)
    : QWidget(parent)
    , m_address(address)
    , m_placeholder(placeholder)
    , m_enlargeOnTap(enlargeOnTap)
    , m_fade(new QVariantAnimation(this)) {
    // Set before the source is loaded, because fetch gives the loader this widget's size.
    setFixedSize(size, size);
    m_fade->setDuration(fadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(fadeLow);
    if (m_enlargeOnTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        PressableAccessible::install();
        setAccessibleName(Translator::translate(QStringLiteral("enlarge_picture")));
    }

    switch (source()) {
    case Source::network:
        fetch(*m_address);
        break;
    case Source::asset:
        m_image = loadAsset(*m_address);
        break;
    case Source::placeholder:
        m_image = loadAsset(placeholderAsset());
        break;
    }
}

// Only the prefix decides, and case matters; an absent, empty or otherwise different address gives
// the placeholder.
PopUpImage::Source PopUpImage::sourceOf(const std::optional<QString> &address) {
    if (address && address->startsWith(QLatin1String("http")))
        return Source::network;
    if (address && address->startsWith(QLatin1String("assets")))
        return Source::asset;
    return Source::placeholder;
}

QString PopUpImage::placeholderAsset() const {
    return m_placeholder.value_or(defaultPlaceholder);
}

// Turns a path such as "assets/a.png" into the resource ":/assets/a.png". An unreadable one gives
// a null image, which paintEvent replaces with a plain disc.
QImage PopUpImage::loadAsset(const QString &path) {
    return QImage(QStringLiteral(":/") + path);
}

void PopUpImage::fetch(const QString &address) {
    // A cached picture is ready at once: no loader is made and finished is not emitted.
    if (const auto cached = NetworkImageCache::find(address)) {
        m_image = *cached;
        return;
    }
    m_loading = true;
    // Only pictures that actually download carry the loading animation.
    m_loader = new MyLottieLoader(size(), MyLottieLoader::defaultAnimation, this);
    // With the loader as context, the connection ends when the loader is destroyed, so the
    // captured pointer is not used after that.
    connect(m_fade, &QVariantAnimation::valueChanged, m_loader,
            [loader = m_loader](const QVariant &value) { loader->setOpacity(value.toReal()); });
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_loader->show();
    // Connections end with this widget, so a picture closed while loading is
    // simply never told.
    NetworkImageFetch *fetch = NetworkImageFetch::start(address);
    connect(fetch, &NetworkImageFetch::bytesArrived, this, [this] {
        // Data arrives in many pieces; a fade in progress is left to finish instead of starting
        // over with each piece.
        if (m_fade->state() != QAbstractAnimation::Running) {
            m_fade->setDirection(QAbstractAnimation::Forward);
            m_fade->start();
        }
    });
    connect(fetch, &NetworkImageFetch::finished, this, [this, fetch] {
        if (fetch->succeeded())
            showLoaded(fetch->image());
        else
            showFailure();
    });
}

void PopUpImage::showLoaded(const QImage &image) {
    m_image = image;
    m_loading = false;
    m_fade->stop();
    // Set after the stop, so the backward run starts from the end value: the loader's opacity goes
    // from fadeLow back to 1.0, and then finished hides it.
    m_fade->setDirection(QAbstractAnimation::Backward);
    connect(m_fade, &QAbstractAnimation::finished, m_loader, &QWidget::hide, Qt::SingleShotConnection);
    m_fade->start();
    update();
    Q_EMIT finished(true);
}

void PopUpImage::showFailure() {
    // The placeholder rather than an endless loading animation: a failed
    // picture must not keep a timer running on an idle page.
    m_loading = false;
    m_failed = true;
    m_fade->stop();
    // Hiding the loader also stops its frame timer.
    m_loader->hide();
    m_image = loadAsset(placeholderAsset());
    update();
    Q_EMIT finished(false);
}

void PopUpImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    painter.setClipPath(circle);
    if (m_image.isNull()) {
        // While loading, the circle is left empty under the loader; the plain disc stands for a
        // picture that could not be read.
        if (!m_loading)
            painter.fillPath(circle, AppTheme::theme().divider);
        return;
    }
    // Cover: scale to fill the square, crop the overflow around the centre.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // A 200 by 100 picture in a 40 pixel square scales to 80 by 40 and starts at x = -20, so 20
    // pixels are cut off on each side.
    const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, m_image);
}

void PopUpImage::enlarge() {
    // There is nothing to enlarge until a picture is there, so a press during loading does
    // nothing.
    if (m_image.isNull())
        return;
    auto *dialog = new EnlargedImageDialog(m_image, window());
    // open returns immediately, so the dialog has to delete itself when it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PopUpImage::mouseReleaseEvent(QMouseEvent *event) {
    // Releasing outside the widget cancels the press. The test uses the whole square, so the
    // corners outside the circle count as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
    QWidget::mouseReleaseEvent(event);
}

void PopUpImage::keyPressEvent(QKeyEvent *event) {
    // Without enlarging, the keys go on to the base class, so a parent can still handle them.
    if (m_enlargeOnTap && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopUpImage::press() {
    if (m_enlargeOnTap)
        enlarge();
}
