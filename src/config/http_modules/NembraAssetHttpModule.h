#pragma once

#include "core/network/http/HttpModule.h"

// A module of the asset service: its own client from the asset setting,
// naming the application with the "appId" header and carrying no token.
class NembraAssetHttpModule : public HttpModule {
public:
    NembraAssetHttpModule(const QString &appId, std::shared_ptr<Log> log);
};
