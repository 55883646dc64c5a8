#include "ui/views/operations/manage_workspace/TrailClearOfMenu.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

TrailClearOfMenu::TrailClearOfMenu(QWidget *row, QBoxLayout *layout, int room)
    : QObject(row)
    , m_row(row)
    , m_layout(layout)
    , m_room(room) {
    row->installEventFilter(this);
    update();
}

// The scrolling area is known once the row is shown inside it.
void TrailClearOfMenu::follow() {
    QAbstractScrollArea *scroll = nullptr;
    for (QWidget *up = m_row->parentWidget(); up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QAbstractScrollArea *>(up);
    // What the area moves to scroll, or to place its content anew after a
    // change of direction without any scroll bar moving: the row's ancestor
    // that sits in the viewport.
    QWidget *content = scroll ? m_row : nullptr;
    while (content && content->parentWidget() != scroll->viewport())
        content = content->parentWidget();
    if (content == m_row)
        content = nullptr; // the row's own moves are heard already
    if (content != m_content) {
        if (m_content)
            m_content->removeEventFilter(this);
        m_content = content;
        if (content)
            content->installEventFilter(this);
    }
    if (scroll == m_scroll)
        return;
    if (m_scroll)
        m_scroll->viewport()->removeEventFilter(this);
    m_scroll = scroll;
    if (!scroll)
        return;
    scroll->viewport()->installEventFilter(this);
    connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TrailClearOfMenu::update);
    connect(scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TrailClearOfMenu::update);
}

bool TrailClearOfMenu::eventFilter(QObject *watched, QEvent *event) {
    const auto type = event->type();
    if (watched == m_row && (type == QEvent::Show || type == QEvent::ParentChange))
        follow();
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show ||
        type == QEvent::LayoutDirectionChange)
        update();
    return QObject::eventFilter(watched, event);
}

void TrailClearOfMenu::update() {
    int hidden = 0;
    if (const QAbstractScrollArea *scroll = m_scroll.data(); scroll && m_row->isVisible()) {
        const QWidget *viewport = scroll->viewport();
        // The button stands at the end: the right, or the left right-to-left.
        // Hidden is how far the row reaches past the viewport's edge there:
        // the viewport's left edge in the row's own coordinates.
        if (m_row->layoutDirection() == Qt::RightToLeft)
            hidden = std::max(0, m_row->mapFrom(viewport, QPoint(0, 0)).x());
        else
            hidden = std::max(0, m_row->width() - m_row->mapFrom(viewport, QPoint(viewport->width(), 0)).x());
    }
    // Within what the row has to spare beside its title and trail: a margin
    // that made the row wider would widen the page and hide more of it.
    const QMargins current = m_layout->contentsMargins();
    const int ownMinimum = m_layout->minimumSize().width() - current.left() - current.right();
    const int end = std::min(m_room + hidden, std::max(m_room, m_row->width() - ownMinimum));
    const QMargins margins =
        m_row->layoutDirection() == Qt::RightToLeft ? QMargins(end, 0, 0, 0) : QMargins(0, 0, end, 0);
    if (m_layout->contentsMargins() != margins)
        m_layout->setContentsMargins(margins);
}
