#include "core/navigation/NavigationService.h"

#include "core/navigation/Routes.h"

#include <QCoroFuture>
#include <QPromise>
#include <QUrl>

namespace {

NavigationService *&globalKey() {
    static NavigationService *service = nullptr;
    return service;
}

} // namespace

NavigationService::NavigationService(QObject *parent)
    : QObject(parent) {}

NavigationService::~NavigationService() {
    // Resume everyone waiting for a page's result. A waiting caller hears of
    // it through a queued call on the entry, so the entries must outlive this
    // stack until the event loop has delivered it.
    while (!m_stack.empty()) {
        PageEntry *entry = m_stack.back();
        m_stack.pop_back();
        entry->setParent(nullptr);
        Q_EMIT entry->closed(QVariant());
        entry->deleteLater();
    }
    if (globalKey() == this)
        globalKey() = nullptr;
}

NavigationService *NavigationService::navigatorKey() {
    return globalKey();
}

void NavigationService::setNavigatorKey(NavigationService *service) {
    globalKey() = service;
}

QString NavigationService::address(const QString &path, const QueryParams &query) {
    if (query.isEmpty())
        return path;
    QStringList pairs;
    for (const auto &[name, value] : query)
        pairs.append(
            QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    return path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

PageEntry *NavigationService::open(const QString &address, const QVariant &argument) {
    const qsizetype mark = address.indexOf(QLatin1Char('?'));
    const QString path = mark < 0 ? address : address.left(mark);
    const RouteResolution resolution = resolveRoute(path);
    // A guard that sends the page elsewhere drops what was meant for it.
    const bool redirected = resolution.path != path;
    const QUrlQuery query(redirected || mark < 0 ? QString() : address.mid(mark + 1));
    auto *entry = new PageEntry(resolution.path, resolution.route ? resolution.route->page : QString(), query,
                                redirected ? QVariant() : argument, this);
    m_stack.push_back(entry);
    Q_EMIT pageOpened(entry);
    Q_EMIT currentChanged(entry);
    return entry;
}

QCoro::Task<QVariant> NavigationService::push(QString address, QVariant argument) {
    PageEntry *entry = open(address, argument);
    // The result is caught at once, on the entry's own signal, and handed over
    // through a future: a caller awaiting the entry's signal itself would
    // never resume if the entry were deleted before a queued delivery ran
    // (an event loop that runs only deferred deletions does exactly that).
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> closed = promise->future();
    connect(entry, &PageEntry::closed, entry, [promise](const QVariant &result) {
        if (promise->future().isFinished())
            return;
        promise->addResult(result);
        promise->finish();
    });
    const QVariant result = co_await closed;
    co_return result;
}

void NavigationService::closeTop(const QVariant &result) {
    PageEntry *entry = m_stack.back();
    m_stack.pop_back();
    Q_EMIT pageClosed(entry);
    Q_EMIT entry->closed(result);
    entry->deleteLater();
}

PageEntry *NavigationService::replace(const QString &address, const QVariant &argument) {
    if (!m_stack.empty())
        closeTop(QVariant());
    return open(address, argument);
}

PageEntry *NavigationService::replaceAll(const QString &address) {
    while (!m_stack.empty())
        closeTop(QVariant());
    return open(address);
}

bool NavigationService::pop(const QVariant &result) {
    if (m_stack.size() < 2)
        return false;
    closeTop(result);
    Q_EMIT currentChanged(m_stack.back());
    return true;
}
