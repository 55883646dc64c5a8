#include "ui/views/operations/manage_workspace/RebuiltSection.h"
#include "ui/kit/FocusOrder.h"

#include <QVBoxLayout>

RebuiltSection::RebuiltSection(Builder builder, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    rebuild();
}

void RebuiltSection::rebuild() {
    QWidget *next = m_builder ? m_builder() : nullptr;
    if (next == m_content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        // Later: the old content may be the sender of the call that got here.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = next;
    if (m_content) {
        layout()->addWidget(m_content);
        // Now, not on the next turn of the event loop: until it is shown it
        // takes no room, and the page and its scrolling area are laid out
        // without it.
        m_content->show();
        FocusOrder::placeInPageOrder(m_content);
    }
}
