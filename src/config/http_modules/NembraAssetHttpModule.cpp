/*
 * Builds the client from the asset settings in the base initializer, so client() is ready when the
 * body adds the application id interceptor.
 */
#include "config/http_modules/NembraAssetHttpModule.h"

#include "config/http_modules/HttpSettings.h"
#include "core/network/interceptors/AppIdInterceptor.h"

NembraAssetHttpModule::NembraAssetHttpModule(const QString &appId, std::shared_ptr<Log> log)
    : HttpModule(HttpClient::init(HttpSettings::asset(), log->logger()), log) {
    client()->registerInterceptor(std::make_shared<AppIdInterceptor>(appId));
}
