#include "core/config/helpers/ActivitySessionHelper.h"

#include "core/async/Detached.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/config/http_modules/TarvexProDatabaseModule.h"
#include "core/config/session/Session.h"
#include "core/network/http/HttpClient.h"
#include "core/network/interceptors/WorkSpaceIdInterceptor.h"

#include <QString>

ActivitySessionHelper::Screen &ActivitySessionHelper::screen() {
    static Screen current;
    return current;
}

void ActivitySessionHelper::setScreen(Screen screen) {
    ActivitySessionHelper::screen() = std::move(screen);
}

void ActivitySessionHelper::emptySessionBoxes() {
    auto database = serviceLocator().get<TarvexProDatabaseModule>();
    // Started, not awaited: the tasks finish on their own.
    for (const QString &box : {Env::userBox(), Env::tokenBox(), Env::authBox()})
        startDetached(database->clear(box), QStringLiteral("Emptying the box ") + box);
}

void ActivitySessionHelper::logout(bool isPrompted) {
    emptySessionBoxes();
    serviceLocator().get<HttpClient>()->unRegisterInterceptor<WorkSpaceIdInterceptor>();
    if (screen().openLoginOnTop)
        screen().openLoginOnTop();
    isLoggedIn = false;
    if (isPrompted && screen().showInformation)
        screen().showInformation(QStringLiteral("session_expiry"));
}
