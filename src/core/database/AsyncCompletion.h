#pragma once

#include <QTimer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// A value that arrives once, from a signal, a timer or another coroutine,
// and that one coroutine awaits. The first settle() wins; later ones are
// ignored, so a late answer after a time-out is harmless. The waiting
// coroutine is resumed from the event loop, never from inside the caller of
// settle(). Held by std::shared_ptr by everything that may settle it.
template <class T> class AsyncCompletion : public std::enable_shared_from_this<AsyncCompletion<T>> {
public:
    bool isSettled() const { return m_value.has_value(); }

    void settle(T value) {
        if (m_value)
            return;
        m_value.emplace(std::move(value));
        if (m_waiter)
            scheduleResume();
    }

    auto wait() {
        struct Awaiter {
            std::shared_ptr<AsyncCompletion> self;
            bool await_ready() const noexcept { return self->m_value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) { self->m_waiter = waiter; }
            T await_resume() { return std::move(*self->m_value); }
        };
        return Awaiter{this->shared_from_this()};
    }

private:
    void scheduleResume() {
        QTimer::singleShot(0, [self = this->shared_from_this()] {
            auto waiter = std::exchange(self->m_waiter, {});
            if (waiter)
                waiter.resume();
        });
    }

    std::optional<T> m_value;
    std::coroutine_handle<> m_waiter;
};
