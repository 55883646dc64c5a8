#pragma once

#include "core/navigation/PageEntry.h"
#include "core/network/http/HttpTypes.h"

#include <QCoroTask>
#include <QObject>

#include <vector>

// The stack of open pages. Opening an address runs its route's guards; the
// interface shows the top entry and builds or drops a page widget as entries
// come and go. Every entry that leaves the stack emits closed(), so a caller
// awaiting a page's result always resumes.
class NavigationService : public QObject {
    Q_OBJECT
public:
    explicit NavigationService(QObject *parent = nullptr);
    ~NavigationService() override;

    // The stack the application frame shows; null before the frame exists.
    static NavigationService *navigatorKey();
    static void setNavigatorKey(NavigationService *service);

    // "path?name=value&..." with the values percent-encoded.
    static QString address(const QString &path, const QueryParams &query);

    // Opens the address on top of the stack.
    PageEntry *open(const QString &address, const QVariant &argument = {});
    // Opens the address on top and waits for the page's result.
    QCoro::Task<QVariant> push(QString address, QVariant argument = {});
    // Closes the top page and opens the address in its place.
    PageEntry *replace(const QString &address, const QVariant &argument = {});
    // Closes every page and opens the address.
    PageEntry *replaceAll(const QString &address);
    // Closes the top page with its result; the last page stays.
    bool pop(const QVariant &result = {});

    const std::vector<PageEntry *> &stack() const { return m_stack; }
    PageEntry *current() const { return m_stack.empty() ? nullptr : m_stack.back(); }

Q_SIGNALS:
    void pageOpened(PageEntry *entry);
    // Emitted before the entry is deleted (later).
    void pageClosed(PageEntry *entry);
    void currentChanged(PageEntry *entry);

private:
    void closeTop(const QVariant &result);

    std::vector<PageEntry *> m_stack;
};
