#pragma once

#include <memory>

class CancelToken;

// What the HTTP layer of this process has under way: requests sent through
// a client and not yet settled (a retry counts as one more), and retries
// waiting for their delay. Tests wait on these for a closed page's or
// window's requests to end before they count what the server received.
//
// stopAll() ends all of it at once, whoever owns it: the program calls it
// once its window has closed and its event loop has ended, so that no
// request, reply, timer or coroutine frame outlives the program's end.
class HttpActivity {
public:
    static int requestsInFlight() { return s_requests; }
    static int retriesWaiting() { return s_retryWaits; }

    // Aborts every request under way and ends every retry wait; a request
    // that their coroutines start meanwhile is refused unsent. Requests
    // started afterwards go out as usual.
    static void stopAll();
    // Cancelled while stopAll() runs: every reply and retry wait listens to it.
    static const std::shared_ptr<CancelToken> &stopToken();
    // A request under `token` (null: unowned) is to stop: its owner
    // cancelled it, or stopAll() runs.
    static bool isStopped(const std::shared_ptr<CancelToken> &token);

    // Counts one while alive: a request (countRequest) or a retry wait
    // (countRetryWait).
    class Counted {
    public:
        ~Counted() { --m_count; }
        Counted(const Counted &) = delete;
        Counted &operator=(const Counted &) = delete;

    private:
        friend class HttpActivity;
        explicit Counted(int &count)
            : m_count(count) {
            ++m_count;
        }
        int &m_count;
    };
    static Counted countRequest() { return Counted(s_requests); }
    static Counted countRetryWait() { return Counted(s_retryWaits); }

private:
    // The interface thread alone sends requests.
    static inline int s_requests = 0;
    static inline int s_retryWaits = 0;
};
