#pragma once

#include "core/log/Log.h"

// The registered log module of the console.
class TarvexProLogModule : public Log {
public:
    using Log::Log;
};
