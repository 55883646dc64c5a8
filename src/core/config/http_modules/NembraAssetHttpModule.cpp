#include "core/config/http_modules/NembraAssetHttpModule.h"

#include "core/network/interceptors/AppIdInterceptor.h"

NembraAssetHttpModule::NembraAssetHttpModule(const QString &appId, std::shared_ptr<Log> log,
                                             const HttpSetting &setting)
    : HttpModule(HttpClient::init(setting, log->logger()), log) {
    client()->registerInterceptor(std::make_shared<AppIdInterceptor>(appId));
}
