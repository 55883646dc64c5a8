#pragma once

// What the HTTP layer of this process has under way: requests sent through
// a client and not yet settled (a retry counts as one more), and retries
// waiting for their delay. Tests wait on these for a closed page's or
// window's requests to end before they count what the server received.
class HttpActivity {
public:
    static int requestsInFlight() { return s_requests; }
    static int retriesWaiting() { return s_retryWaits; }

    // Counts one request while alive.
    class Request {
    public:
        Request() { ++s_requests; }
        ~Request() { --s_requests; }
        Request(const Request &) = delete;
        Request &operator=(const Request &) = delete;
    };
    // Counts one retry wait while alive.
    class RetryWait {
    public:
        RetryWait() { ++s_retryWaits; }
        ~RetryWait() { --s_retryWaits; }
        RetryWait(const RetryWait &) = delete;
        RetryWait &operator=(const RetryWait &) = delete;
    };

private:
    // The interface thread alone sends requests.
    static inline int s_requests = 0;
    static inline int s_retryWaits = 0;
};
