#pragma once

#include <chrono>
#include <coroutine>
#include <memory>

class CancelToken;

// Awaited in a coroutine: resumes after the delay (a precise timer, never
// early), or at once when the token (or the process's stop, HttpActivity)
// is cancelled, or without suspending when it already is. Either way the
// awaiter resumes exactly once.
//
// Copies share one wait (GCC 12 may copy an awaiter into the frame), so the
// timer lives in a shared state rather than in the awaiter itself.
class CancellableDelay {
public:
    CancellableDelay(std::chrono::milliseconds delay, std::shared_ptr<CancelToken> token);

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const {}

private:
    struct State;
    std::shared_ptr<State> m_state;
};
