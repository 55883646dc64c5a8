/*
 * Paints a rounded box with an optional shadow around one child. The outer margins, made of the
 * margin and the shadow's room, are the shared measure: the layout insets the child by them, the
 * fixed height adds them, and boxRect takes them off again for painting and clipping.
 */
#include "ui/kit/containers/MyCard.h"

#include "ui/kit/containers/ShadowCache.h"
#include "ui/kit/theme/AppTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

MyCard::MyCard(QWidget *child, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(outerMargins() + m_options.padding);
    layout->setSpacing(0);
    // The height option is that of the box alone: 100 with outer margins of 24 above and below
    // gives a widget 148 high.
    if (m_options.height)
        setFixedHeight(*m_options.height + outerMargins().top() + outerMargins().bottom());
    setChild(child);
}

QMargins MyCard::outerMargins() const {
    const int room = m_options.shadow ? m_options.shadow->extent() : 0;
    return m_options.margin + QMargins(room, room, room, room);
}

void MyCard::setChild(QWidget *child) {
    // Deletion waits for the event loop, so a handler running inside the old child can replace it.
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

QRect MyCard::boxRect() const {
    return rect().marginsRemoved(outerMargins());
}

void MyCard::clipChild() {
    if (!m_options.clip || !m_child)
        return;
    QPainterPath path;
    // A mask is in the child's own coordinates. With the box at (24, 24) and the child at (24,
    // 24), the path starts at (0, 0).
    const QRect box = boxRect().translated(-m_child->pos());
    path.addRoundedRect(box, m_options.borderRadius, m_options.borderRadius);
    m_child->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void MyCard::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    clipChild();
}

void MyCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect box = boxRect();
    // The shadow goes first, so the box covers its inner part.
    if (m_options.shadow) {
        const auto &shadow = *m_options.shadow;
        QColor color = QColor(Qt::black);
        color.setAlpha(MyShadow::alpha);
        const QPixmap pixmap = ShadowCache::shadow(box.size(), m_options.borderRadius, shadow.blurRadius(),
                                                   shadow.spreadRadius(), color);
        const int margin = ShadowCache::marginFor(shadow.blurRadius(), shadow.spreadRadius());
        // The pixmap has a margin on each side of the box's shape, so it is moved back by that
        // margin before the shadow's offset is added.
        painter.drawPixmap(QPointF(box.topLeft()) + shadow.offset() - QPointF(margin, margin), pixmap);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_options.color.value_or(AppTheme::theme().cardColor));
    painter.drawRoundedRect(box, m_options.borderRadius, m_options.borderRadius);
}
