/*
 * Ties a skeleton to the shared ticker while it is shown, and composes its frames. Each paint
 * fills the background, lets the subclass draw its still shapes, then hands it a gradient brush
 * placed by the ticker's phase.
 */
#include "ui/kit/tables/ShimmerEffect.h"

#include "core/services/Translator.h"
#include "ui/kit/tables/ShimmerMetrics.h"
#include "ui/kit/tables/ShimmerTicker.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QLinearGradient>
#include <QPainter>

ShimmerEffect::ShimmerEffect(QWidget *parent)
    : QWidget(parent) {
    // Qt clears nothing behind an opaque widget, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A screen reader announces the skeleton as a busy placeholder.
    setAccessibleName(Translator::translate(QStringLiteral("loading")));
}

// The ticker keeps plain pointers, so a widget destroyed while subscribed must take itself out.
ShimmerEffect::~ShimmerEffect() {
    if (m_subscribed)
        ShimmerTicker::instance().unsubscribe(this);
}

bool ShimmerEffect::isAnimating() const {
    return m_subscribed && ShimmerTicker::instance().isRunning();
}

void ShimmerEffect::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_subscribed) {
        ShimmerTicker::instance().subscribe(this);
        m_subscribed = true;
    }
}

void ShimmerEffect::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    if (m_subscribed) {
        ShimmerTicker::instance().unsubscribe(this);
        m_subscribed = false;
    }
}

void ShimmerEffect::paintEvent(QPaintEvent *event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), AdminTheme::content().background);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStill(painter);

    // A bright band, as wide as the widget, slides from beyond the left edge
    // to beyond the right edge.
    const qreal width = std::max(1, this->width());
    // For a width of 200 the band starts at -200 in phase 0, at 0 in phase 0.5 and nears 200 at
    // the end, so the jump back happens out of sight.
    const qreal start = -width + 2 * width * ShimmerTicker::instance().phase();
    QLinearGradient sweep(QPointF(start, 0), QPointF(start + width, height() * 0.2));
    sweep.setColorAt(0.0, ShimmerMetrics::kBaseColor);
    sweep.setColorAt(0.35, ShimmerMetrics::kBaseColor);
    sweep.setColorAt(0.5, ShimmerMetrics::kHighlightColor);
    sweep.setColorAt(0.65, ShimmerMetrics::kBaseColor);
    sweep.setColorAt(1.0, ShimmerMetrics::kBaseColor);
    sweep.setSpread(QGradient::PadSpread);
    painter.setPen(Qt::NoPen);
    paintSkeleton(painter, QBrush(sweep));
}
