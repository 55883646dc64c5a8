/*
 * Pops the navigator only when its current entry is the given page, otherwise leaves the stack
 * alone.
 */
#include "core/controllers/operations/forms/FormPageClosing.h"

#include "core/navigation/NavigationService.h"

bool closeFormPage(const QPointer<const PageEntry> &page, const QVariant &result) {
    auto *navigator = NavigationService::navigatorKey();
    if (!page || !navigator || navigator->current() != page.data())
        return false;
    return navigator->pop(result);
}
