/*
 * Shows the menu over a tint that the drawer paints itself. The open state changes only in
 * setOpen: a release beside the bar, Esc and a hide from elsewhere all go through it, and it emits
 * openChanged once per real change.
 */
#include "ui/frame/MobileDrawer.h"

#include "core/services/Translator.h"
#include "ui/frame/LeftBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MobileDrawer::MobileDrawer(QWidget *parent)
    : QWidget(parent)
    , m_bar(new LeftBar(true, this)) {
    setObjectName(QStringLiteral("drawer"));
    setAccessibleName(Translator::translate(QStringLiteral("close_menu")));
    setFocusPolicy(Qt::StrongFocus);
    m_bar->setContentsMargins(0, topPadding, 0, 0);
    // A row mirrors itself in a right-to-left layout: the bar comes from the start edge.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_bar);
    row->addStretch(1);
    hide();
}

void MobileDrawer::setOpen(bool open) {
    if (open == m_open)
        return;
    // Set before setVisible, because hiding runs hideEvent at once, and that would still find the
    // drawer open and call setOpen again.
    m_open = open;
    setVisible(open);
    if (open) {
        raise();
        setFocus(Qt::PopupFocusReason);
    }
    Q_EMIT openChanged(open);
}

void MobileDrawer::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, tintAlpha));
}

void MobileDrawer::mousePressEvent(QMouseEvent *event) {
    // A plain widget ignores presses and lets them go on to its parent; accepting ends them here.
    event->accept();
}

// Presses on the bar stay with the bar; what reaches the drawer itself was
// beside it.
void MobileDrawer::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && !m_bar->geometry().contains(event->position().toPoint()))
        setOpen(false);
    QWidget::mouseReleaseEvent(event);
}

void MobileDrawer::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        setOpen(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void MobileDrawer::hideEvent(QHideEvent *event) {
    // The flag is still set here only when the hide did not come from setOpen, for instance when a
    // parent was hidden.
    QWidget::hideEvent(event);
    if (m_open)
        setOpen(false);
}
