#pragma once

#include "core/failures/Failure.h"

#include <QCoroTask>

#include <exception>
#include <utility>
#include <variant>

// Either a Failure or a value. Repositories return it and never throw;
// callers take it apart with fold().
template <typename T> class Result {
public:
    // An empty failure; only for machinery that needs a default value.
    Result()
        : m_value(std::in_place_index<0>) {}
    Result(Failure failure)
        : m_value(std::in_place_index<0>, std::move(failure)) {}
    Result(T value)
        : m_value(std::in_place_index<1>, std::move(value)) {}

    bool isFailure() const { return m_value.index() == 0; }
    bool isValue() const { return m_value.index() == 1; }
    const Failure &failure() const { return std::get<0>(m_value); }
    const T &value() const { return std::get<1>(m_value); }
    T &value() { return std::get<1>(m_value); }

    template <typename OnFailure, typename OnValue>
    decltype(auto) fold(OnFailure &&onFailure, OnValue &&onValue) const {
        if (isFailure())
            return std::forward<OnFailure>(onFailure)(failure());
        return std::forward<OnValue>(onValue)(value());
    }

private:
    std::variant<Failure, T> m_value;
};

// The text form of an error, as a repository turns it into a Failure:
// AppException gives its message, the time-out error "TimeoutException: ...",
// other errors their what().
QString errorText(std::exception_ptr error);

// Awaits a data-source call and turns every error it raises into a Failure.
template <typename T> QCoro::Task<Result<T>> toResult(QCoro::Task<T> call) {
    try {
        co_return Result<T>(co_await std::move(call));
    } catch (...) {
        co_return Result<T>(Failure{errorText(std::current_exception())});
    }
}
