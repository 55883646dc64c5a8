#pragma once

#include "core/network/http/HttpModule.h"

class TarvexProDatabaseModule;

// The module of the platform server: one per process, over the main client,
// adding the stored session token to every request and ending the session
// on a 401 answer.
class TarvexProHttpModule : public HttpModule {
public:
    TarvexProHttpModule(std::shared_ptr<HttpClient> client, std::shared_ptr<TarvexProDatabaseModule> database,
                        std::shared_ptr<Log> log, EndSession onEndSession);
};
