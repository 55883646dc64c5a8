/*
 * Reads the current page's path from the navigation stack; without a stack or page the result is
 * empty.
 */
#include "core/services/UrlService.h"

#include "core/navigation/NavigationService.h"

QString UrlService::getCurrentUrl() {
    const NavigationService *stack = NavigationService::navigatorKey();
    const PageEntry *page = stack ? stack->current() : nullptr;
    if (!page)
        return {};
    return QString(page->path()).remove(QStringLiteral("brovane/web/"));
}
