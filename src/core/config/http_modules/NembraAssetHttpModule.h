#pragma once

#include "core/config/http_modules/HttpSettings.h"
#include "core/network/http/HttpModule.h"

// A module of the asset service: its own client from the asset setting,
// naming the application with the "appId" header and carrying no token.
// The setting is the asset service's own unless a caller (a test with its
// own server and short time-outs) gives another.
class NembraAssetHttpModule : public HttpModule {
public:
    NembraAssetHttpModule(const QString &appId, std::shared_ptr<Log> log,
                          const HttpSetting &setting = HttpSettings::asset());
};
