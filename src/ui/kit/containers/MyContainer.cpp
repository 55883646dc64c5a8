/*
 * Draws a box or ellipse around one child and can report taps. The path from boxPath serves
 * painting, clipping and hit testing, so a press counts just where the shape is drawn. Mouse and
 * keyboard both end in press, which alone emits the signal.
 */
#include "ui/kit/containers/MyContainer.h"

#include "ui/kit/PressableAccessible.h"
#include "ui/kit/theme/AppTheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

MyContainer::MyContainer(QWidget *child, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_options.margin + m_options.padding);
    layout->setSpacing(0);
    // The size options exclude the margin but include the padding: a width of 100 with margins of
    // 8 makes the widget 116 wide.
    if (m_options.width)
        setFixedWidth(*m_options.width + m_options.margin.left() + m_options.margin.right());
    if (m_options.height)
        setFixedHeight(*m_options.height + m_options.margin.top() + m_options.margin.bottom());
    if (m_options.tappable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        PressableAccessible::install();
    }
    setChild(child);
}

void MyContainer::setChild(QWidget *child) {
    // The container disposes of the child it replaces, so callers must not keep using the old one.
    if (m_child)
        m_child->deleteLater();
    m_child = child;
    if (child)
        static_cast<QVBoxLayout *>(layout())->addWidget(child, 0, m_options.alignment);
}

QPainterPath MyContainer::boxPath() const {
    QPainterPath path;
    // The one-pixel pen is centred on the path. Half a pixel inwards puts the whole border line
    // inside the box and on whole pixels.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_options.shape == Shape::circle)
        path.addEllipse(box);
    else
        path.addRoundedRect(box, m_options.borderRadius, m_options.borderRadius);
    return path;
}

void MyContainer::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The path is moved into the child's coordinates, which a mask uses.
    if (m_options.clip && m_child)
        m_child->setMask(QRegion(boxPath().translated(-m_child->pos()).toFillPolygon().toPolygon()));
}

void MyContainer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_options.bordered)
        painter.setPen(QPen(m_options.borderColor.value_or(AppTheme::theme().divider), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_options.color.value_or(AppTheme::theme().cardColor));
    painter.drawPath(boxPath());
}

void MyContainer::mouseReleaseEvent(QMouseEvent *event) {
    // The corners outside a circle or a rounded edge do not count as a tap.
    if (event->button() == Qt::LeftButton && boxPath().contains(event->position()))
        press();
    QWidget::mouseReleaseEvent(event);
}

void MyContainer::keyPressEvent(QKeyEvent *event) {
    const bool activate =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_options.tappable && activate) {
        press();
        // Skipping the base handler keeps the event accepted, so the parent does not get the key
        // too.
        return;
    }
    QWidget::keyPressEvent(event);
}

void MyContainer::press() {
    // Checked here because the mouse handler calls press without looking at tappable.
    if (m_options.tappable)
        Q_EMIT tapped();
}
