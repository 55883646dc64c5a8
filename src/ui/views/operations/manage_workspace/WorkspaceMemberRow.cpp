/*
 * Lays out a row of picture, texts and switch, and makes all of it act as one button. Mouse, keys
 * and press() meet in open(), which runs the callback given at construction. Hover and focus
 * change nothing but the tint drawn by paintEvent.
 */
#include "ui/views/operations/manage_workspace/WorkspaceMemberRow.h"

#include "ui/kit/KeptAction.h"
#include "ui/kit/PressableAccessible.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;

WorkspaceMemberRow::WorkspaceMemberRow(QWidget *picture, const QString &name, const QString &detail,
                                       MySwitchButton *toggle, int height, std::function<void()> onOpen,
                                       QWidget *parent)
    : QWidget(parent)
    , m_toggle(toggle)
    , m_onOpen(std::move(onOpen)) {
    setFixedHeight(height);
    setFocusPolicy(Qt::StrongFocus);
    PressableAccessible::install();
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
    setAccessibleDescription(detail);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(M::rowGap);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // This stretch and the one below the detail keep the two lines centred in the fixed height.
    texts->addStretch();
    MyText::Overrides nameLook;
    nameLook.maxLines = 1;
    texts->addWidget(MyText::bodyMedium(name, nameLook));
    MyText::Overrides detailLook;
    detailLook.muted = true;
    detailLook.fontWeight = 400;
    detailLook.maxLines = 1;
    texts->addWidget(MyText::bodySmall(detail, detailLook));
    texts->addStretch();
    // The texts take all the spare width, which pushes the switch to the end of the row.
    row->addLayout(texts, 1);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
}

void WorkspaceMemberRow::open() {
    runKeptAction(m_onOpen);
}

void WorkspaceMemberRow::mouseReleaseEvent(QMouseEvent *event) {
    QWidget::mouseReleaseEvent(event);
    // Dragging off the row before letting go cancels the click, and other mouse buttons do not
    // open anything.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void WorkspaceMemberRow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        // The base class would ignore the key and so pass it on to the parent; returning here
        // keeps it from being handled twice.
        return;
    }
    QWidget::keyPressEvent(event);
}

void WorkspaceMemberRow::paintEvent(QPaintEvent *) {
    if (!m_hovered && !hasFocus())
        return;
    QPainter painter(this);
    QColor tint = AdminTheme::content().primary;
    // Focus wins over hover when both apply, at twice the strength: 30 of 255 is about 12 percent,
    // 15 about 6.
    tint.setAlpha(hasFocus() ? 30 : 15);
    painter.fillRect(rect(), tint);
}

void WorkspaceMemberRow::enterEvent(QEnterEvent *event) {
    QWidget::enterEvent(event);
    m_hovered = true;
    // The flag is read only while painting, so a repaint has to be asked for.
    update();
}

void WorkspaceMemberRow::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}
