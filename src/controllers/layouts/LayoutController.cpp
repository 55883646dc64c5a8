/*
 * Ends the session step by step and changes the page last, when the signed-in flag is already
 * down; without a navigator only that page change is skipped.
 */
#include "controllers/layouts/LayoutController.h"

#include "config/helpers/ActivitySessionHelper.h"
#include "config/session/Session.h"
#include "controllers/ControllerRegistry.h"
#include "core/routes/Routes.h"
#include "helpers/services/NavigationService.h"

void LayoutController::logout() {
    ActivitySessionHelper::emptySessionBoxes();
    ControllerRegistry::instance().clear();
    isLoggedIn = false;
    if (auto *stack = NavigationService::navigatorKey())
        stack->replaceAll(QString::fromLatin1(Routes::login));
}
