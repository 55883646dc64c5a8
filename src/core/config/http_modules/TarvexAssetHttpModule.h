#pragma once

#include "core/config/env/Env.h"
#include "core/config/http_modules/NembraAssetHttpModule.h"

// The asset module of this console, with its application id.
class TarvexAssetHttpModule : public NembraAssetHttpModule {
public:
    explicit TarvexAssetHttpModule(std::shared_ptr<Log> log,
                                   const HttpSetting &setting = HttpSettings::asset())
        : NembraAssetHttpModule(Env::adminAppId(), std::move(log), setting) {}
};
