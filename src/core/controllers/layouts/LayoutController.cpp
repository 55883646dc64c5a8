/*
 * Signing out is static, so it needs no LayoutController and can clear the registry of
 * controllers; without a navigator the open pages stay as they are.
 */
#include "core/controllers/layouts/LayoutController.h"

#include "core/config/helpers/ActivitySessionHelper.h"
#include "core/config/session/Session.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"

void LayoutController::logout() {
    ActivitySessionHelper::emptySessionBoxes();
    ControllerRegistry::instance().clear();
    isLoggedIn = false;
    if (auto *stack = NavigationService::navigatorKey())
        stack->replaceAll(QString::fromLatin1(Routes::login));
}
