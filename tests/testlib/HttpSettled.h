#pragma once

#include "core/network/http/HttpActivity.h"

#include <QTest>

// Waits until the HTTP layer has nothing under way: no request in flight and
// no retry waiting. A closed page's or window's requests have then ended, so
// what the server received by now is all that it will ever receive from them.
inline bool httpSettled(int timeoutMs = 5000) {
    return QTest::qWaitFor(
        [] { return HttpActivity::requestsInFlight() == 0 && HttpActivity::retriesWaiting() == 0; },
        timeoutMs);
}
