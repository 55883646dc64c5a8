/*
 * Keeps one widget per navigation entry and follows the stack's signals: opening builds through
 * PageFactory, closing drops, and a change of current entry raises and focuses the page. A page
 * must have been added before it can be shown.
 */
#include "ui/frame/PageStackView.h"

#include "core/navigation/NavigationService.h"
#include "ui/frame/PageFactory.h"

PageStackView::PageStackView(NavigationService *stack, QWidget *parent)
    : QStackedWidget(parent) {
    setAccessibleName(QStringLiteral("Pages"));
    connect(stack, &NavigationService::pageOpened, this, &PageStackView::addPage);
    connect(stack, &NavigationService::pageClosed, this, &PageStackView::removePage);
    connect(stack, &NavigationService::currentChanged, this, &PageStackView::showPage);
    // Entries opened before the connections were made send no signal here, so they are added by
    // hand and the current one is shown.
    for (PageEntry *entry : stack->stack())
        addPage(entry);
    if (PageEntry *top = stack->current())
        showPage(top);
}

void PageStackView::addPage(PageEntry *entry) {
    QWidget *page = PageFactory::instance().build(*entry);
    m_pages.insert(entry, page);
    addWidget(page);
}

void PageStackView::removePage(PageEntry *entry) {
    // take() also forgets the entry, so a second close, or an entry never added, yields null and
    // does nothing.
    QWidget *page = m_pages.take(entry);
    if (!page)
        return;
    removeWidget(page);
    // The page may be the sender of the call that closed it.
    page->deleteLater();
}

void PageStackView::showPage(PageEntry *entry) {
    if (QWidget *page = m_pages.value(entry)) {
        setCurrentWidget(page);
        page->setFocus(Qt::OtherFocusReason);
    }
}
