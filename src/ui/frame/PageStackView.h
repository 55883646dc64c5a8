#pragma once

#include <QHash>
#include <QStackedWidget>

class NavigationService;
class PageEntry;

// Shows the top page of the navigation stack: builds a page's widget when
// its entry opens and drops it (with its controller) when the entry closes.
class PageStackView : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStackView(NavigationService *stack, QWidget *parent = nullptr);

    QWidget *pageOf(const PageEntry *entry) const { return m_pages.value(entry); }

private:
    void addPage(PageEntry *entry);
    void removePage(PageEntry *entry);
    void showPage(PageEntry *entry);

    QHash<const PageEntry *, QWidget *> m_pages;
};
