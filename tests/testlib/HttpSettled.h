#pragma once

#include "ScriptedHttpServer.h"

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

// How a test's server treats the requests of a page that the test closes
// while they run: it keeps the answer back (the request stays on the wire),
// or drops the connection (a read then waits for its first retry).
inline void holdAnswer(ScriptedHttpServer::Reply &reply, bool retrying) {
    reply.action = retrying ? ScriptedHttpServer::Action::reset : ScriptedHttpServer::Action::stall;
}

// Waits until the page's requests are held as holdAnswer() says: one reached
// the server, or one waits for its retry.
inline bool requestsHeld(const ScriptedHttpServer &server, bool retrying, int timeoutMs = 5000) {
    if (retrying)
        return QTest::qWaitFor([] { return HttpActivity::retriesWaiting() > 0; }, timeoutMs);
    return QTest::qWaitFor([&server] { return !server.requests().isEmpty(); }, timeoutMs);
}
