#pragma once

#include "core/failures/Result.h"

#include <QTest>

// Takes the value of a repository result, failing the test with the
// failure's message when there is none.
#define TAKE(name, expression)                                                                               \
    auto name##Result = (expression);                                                                        \
    QVERIFY2(name##Result.isValue(),                                                                         \
             qPrintable(name##Result.isFailure() ? name##Result.failure().message : QString()));             \
    auto &name = name##Result.value()

template <typename T> QString failureOf(const Result<T> &result) {
    return result.isFailure() ? result.failure().message : QStringLiteral("<success>");
}
