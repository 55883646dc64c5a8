/*
 * Parks a coroutine on a single-shot timer and wakes it on whichever comes first: the time-out,
 * the caller's token or the process's stop token. await_ready() skips the wait when a token is
 * already cancelled; otherwise await_suspend() wires the signals to State::resume(), which
 * disconnects them before it continues the coroutine.
 */
#include "core/network/http/CancellableDelay.h"

#include "core/network/http/CancelToken.h"
#include "core/network/http/HttpActivity.h"

#include <QMetaObject>
#include <QTimer>

#include <utility>

struct CancellableDelay::State {
    std::chrono::milliseconds delay;
    std::shared_ptr<CancelToken> token;
    // Held for the whole wait, since stopAll() puts a new token in place of this one after
    // cancelling it.
    std::shared_ptr<CancelToken> stop = HttpActivity::stopToken();
    QTimer timer;
    std::coroutine_handle<> awaiting;
    QMetaObject::Connection onTimeout;
    QMetaObject::Connection onCancel;
    QMetaObject::Connection onStop;

    void resume() {
        // Emptied first, so a second signal finds null and returns; the same suspension must not
        // be resumed twice.
        const std::coroutine_handle<> resumed = std::exchange(awaiting, nullptr);
        if (!resumed)
            return;
        timer.stop();
        QObject::disconnect(onTimeout);
        QObject::disconnect(onCancel);
        QObject::disconnect(onStop);
        // Last: the resumed coroutine may destroy this state.
        resumed.resume();
    }
};

CancellableDelay::CancellableDelay(std::chrono::milliseconds delay, std::shared_ptr<CancelToken> token)
    : m_state(std::make_shared<State>()) {
    m_state->delay = delay;
    m_state->token = std::move(token);
    m_state->timer.setTimerType(Qt::PreciseTimer);
    m_state->timer.setSingleShot(true);
}

bool CancellableDelay::await_ready() const {
    return HttpActivity::isStopped(m_state->token);
}

void CancellableDelay::await_suspend(std::coroutine_handle<> awaiting) {
    // A bare pointer is enough: the timer is the sender or context of each connection, so they end
    // with the state that owns it.
    State *state = m_state.get();
    state->awaiting = awaiting;
    state->onTimeout = QObject::connect(&state->timer, &QTimer::timeout, [state] { state->resume(); });
    if (state->token)
        state->onCancel = QObject::connect(state->token.get(), &CancelToken::cancelled, &state->timer,
                                           [state] { state->resume(); });
    state->onStop = QObject::connect(state->stop.get(), &CancelToken::cancelled, &state->timer,
                                     [state] { state->resume(); });
    state->timer.start(state->delay);
}
