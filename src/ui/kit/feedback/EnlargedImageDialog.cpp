/*
 * Shows a picture in a graphics view inside a dialog. The view does the panning itself through its
 * hand-drag mode, while an event filter on its viewport takes over the wheel for zooming.
 */
#include "ui/kit/feedback/EnlargedImageDialog.h"

#include "core/services/Translator.h"
#include "ui/kit/theme/AppTheme.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr qreal zoomStep = 1.15;
constexpr qreal minZoom = 0.1;
constexpr qreal maxZoom = 10;
constexpr QSize maxStartSize{900, 700};
} // namespace

EnlargedImageDialog::EnlargedImageDialog(const QImage &image, QWidget *parent)
    : QDialog(parent)
    , m_view(new QGraphicsView) {
    setAccessibleName(Translator::translate(QStringLiteral("picture")));
    auto *scene = new QGraphicsScene(this);
    scene->addItem(new QGraphicsPixmapItem(QPixmap::fromImage(image)));
    m_view->setScene(scene);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    // Keeps the picture point under the cursor in place while the wheel changes the scale.
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setRenderHint(QPainter::SmoothPixmapTransform);
    m_view->setFrameShape(QFrame::Box);
    m_view->setStyleSheet(
        QStringLiteral("QGraphicsView { border: 1px solid %1; }").arg(AppTheme::theme().divider.name()));
    // Wheel events are delivered to the viewport, so a filter on the view itself would not see
    // them first.
    m_view->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    // A 3000x500 picture opens in a 940x540 dialog: each side is limited on its own, then 40 is
    // added.
    resize(image.size().boundedTo(maxStartSize) + QSize(40, 40));
}

bool EnlargedImageDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const qreal factor = wheel->angleDelta().y() > 0 ? zoomStep : 1 / zoomStep;
        // The view's transform is the only record of the zoom. A step that would leave the range
        // is dropped, not clamped: from 1, sixteen steps in reach about 9.36, and the next, about
        // 10.76, is refused.
        const qreal zoom = m_view->transform().m11() * factor;
        if (zoom >= minZoom && zoom <= maxZoom)
            m_view->scale(factor, factor);
        // Consumed even when the step was refused, so the view does not scroll instead.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
