/*
 * Content is built lazily: the first show or resize runs the builder, and later window resizes,
 * seen through an event filter, run it again when the size type differs. The four size methods
 * pass the content's own hints and limits upward, since no layout does that for content placed by
 * hand. While there is no content they fall back to QWidget.
 */
#include "ui/kit/layout/MyResponsive.h"

#include "core/utils/responsive/MyScreenMedia.h"
#include "ui/kit/FocusOrder.h"

#include <QEvent>

#include <algorithm>

MyResponsive::MyResponsive(Builder builder, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder)) {}

// The content's hints as a layout takes a widget's: within the sizes the
// content set for itself (a body of a fixed height keeps that height).
QSize MyResponsive::sizeHint() const {
    const QWidget *content = m_content.data();
    if (!content)
        return QWidget::sizeHint();
    return content->sizeHint().expandedTo(content->minimumSize()).boundedTo(content->maximumSize());
}

QSize MyResponsive::minimumSizeHint() const {
    const QWidget *content = m_content.data();
    if (!content)
        return QWidget::minimumSizeHint();
    QSize hint = content->minimumSizeHint();
    const QSize set = content->minimumSize();
    // A minimum the content set for itself replaces its hint, even a larger one; 0 counts as not
    // set.
    if (set.width() > 0)
        hint.setWidth(set.width());
    if (set.height() > 0)
        hint.setHeight(set.height());
    return hint.boundedTo(content->maximumSize());
}

bool MyResponsive::hasHeightForWidth() const {
    const QWidget *content = m_content.data();
    // Equal minimum and maximum heights mean a fixed height, which no width can change.
    return content && content->hasHeightForWidth() && content->minimumHeight() != content->maximumHeight();
}

int MyResponsive::heightForWidth(int width) const {
    const QWidget *content = m_content.data();
    if (!content)
        return QWidget::heightForWidth(width);
    return std::clamp(content->heightForWidth(width), content->minimumHeight(), content->maximumHeight());
}

bool MyResponsive::event(QEvent *event) {
    // The content's hints changed: the layouts above ask again.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

MyScreenMediaType MyResponsive::screenType() const {
    return MyScreenMedia::getTypeFromWidth(window()->width());
}

void MyResponsive::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    auto *top = window();
    // When this widget is itself the window, its own resizeEvent is enough. After a move to
    // another window, the next show shifts the filter there.
    if (top != this && top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    rebuildIfNeeded();
}

void MyResponsive::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    rebuildIfNeeded();
    if (m_content)
        m_content->setGeometry(rect());
}

bool MyResponsive::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        rebuildIfNeeded();
    return QWidget::eventFilter(watched, event);
}

void MyResponsive::rebuildIfNeeded() {
    const auto type = screenType();
    // The content is tested too, so content that was destroyed elsewhere is built again for the
    // same type.
    if (m_builtFor == type && m_content)
        return;
    m_builtFor = type;
    if (m_content) {
        // Hidden at once so it never shows beside its replacement; deletion waits for the event
        // loop, because a rebuild can run while an event is still being handled.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = m_builder(this, size(), type);
    if (m_content) {
        m_content->setGeometry(rect());
        m_content->show();
        FocusOrder::placeInPageOrder(m_content);
    }
    updateGeometry();
}
