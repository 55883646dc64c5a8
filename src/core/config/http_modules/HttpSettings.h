#pragma once

#include "core/config/env/Env.h"
#include "core/network/http/HttpTypes.h"

// The two client settings: the platform server and the asset service, each
// with 50-second connect, send and receive time-outs.
namespace HttpSettings {

inline HttpSetting main(const QString &baseUrl) {
    return HttpSetting{baseUrl, HttpTimeout{50000, 50000, 50000}};
}
inline HttpSetting asset() {
    return HttpSetting{Env::assetUrl(), HttpTimeout{50000, 50000, 50000}};
}

} // namespace HttpSettings
